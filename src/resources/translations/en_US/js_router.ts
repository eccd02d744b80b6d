<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>JsEnvirionment::KJsRouterApiTransferHandler</name>
    <message><source>choose download path</source><translation>Choose a download folder</translation></message>
    <message><source>upload to cloud</source><translation>Upload to cloud</translation></message>
    <message><source>ok</source><translation>OK</translation></message>
</context>
</TS>
