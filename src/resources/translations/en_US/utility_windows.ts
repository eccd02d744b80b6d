<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>KNuvCloudWidget_FileRpcRemovedWindow</name>
    <message><source>split symbol</source><translation>, </translation></message>
    <message><source>recently deleted:</source><translation>recently deleted: </translation></message>
    <message><source>and %1 other files</source><translation> and %1 other files</translation></message>
</context>
</TS>
