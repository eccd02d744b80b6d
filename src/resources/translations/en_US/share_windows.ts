<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>KShareWindows</name>
    <message><source>share file</source><translation>Share</translation></message>
    <message><source>wechat</source><translation>WeChat</translation></message>
    <message><source>qrcode</source><translation>QR code</translation></message>
    <message><source>send by file</source><translation>Send as a file</translation></message>
    <message><source>I Know</source><translation>Got it</translation></message>
    <message><source>Creator close download</source><translation>The owner has turned off downloading</translation></message>
    <message><source>File close read</source><translation>You may not view this document</translation></message>
    <message><source>user not auth perm</source><translation>You are not allowed to share this document</translation></message>
    <message><source>Security doc cannot be download</source><translation>A protected document cannot be downloaded</translation></message>
    <message><source>stop collaboration failed</source><translation>Collaboration could not be stopped</translation></message>
    <message><source>This format file does not support send</source><translation>Files of this format cannot be sent</translation></message>
    <message><source>Switching To Collaboration Mode</source><translation>Switching to collaboration mode</translation></message>
    <message><source>file is downloading...</source><translation>Downloading the file...</translation></message>
    <message><source>file is uploading...</source><translation>Uploading the file...</translation></message>
    <message><source>file upload successful</source><translation>File uploaded</translation></message>
    <message><source>file upload failed</source><translation>File upload failed</translation></message>
</context>
</TS>
