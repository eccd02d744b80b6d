<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>KNuvShareCancelWidget</name>
    <message><source>External members will be moved out, only</source><translation>External members will be moved out, only members of “</translation></message>
    <message><source>Member accessibility</source><translation>” keep their access</translation></message>
    <message><source>stop collaboration</source><translation>Stop collaboration</translation></message>
    <message><source>cancel share</source><translation>Cancel sharing</translation></message>
    <message><source>confirm</source><translation>Confirm</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>KNuvShareErrorContentWidget</name>
    <message><source>retry</source><translation>Retry</translation></message>
</context>
<context>
    <name>KNuvShareGuideWidget</name>
    <message><source>Update real-time synchronization,edit online together</source><translation>Updated in real time, edited online together</translation></message>
</context>
<context>
    <name>KNuvShareMouseFollowRemindWidget</name>
    <message><source>Members authorized within the document automatically gain link access</source><translation>Its authorized members also gain link access</translation></message>
</context>
<context>
    <name>KNuvShareOpenShareWidget</name>
    <message><source>other</source><translation>others: </translation></message>
    <message><source>online</source><translation> online</translation></message>
    <message><source>share</source><translation>Share</translation></message>
    <message><source>cooperation</source><translation>Collaboration</translation></message>
    <message><source>send</source><translation>Send</translation></message>
    <message><source>not open</source><translation>Not open</translation></message>
    <message><source>opened</source><translation>Opened</translation></message>
    <message><source>setting</source><translation>Settings</translation></message>
    <message><source>link permission</source><translation>Link permission</translation></message>
    <message><source>all can view</source><translation>Anyone can view</translation></message>
    <message><source>copy link</source><translation>Copy link</translation></message>
    <message><source>back to collaboration</source><translation>Back to collaboration</translation></message>
    <message><source>share after open</source><translation>Share once opened</translation></message>
    <message><source>send file</source><translation>Send file</translation></message>
    <message><source>export image</source><translation>Export image</translation></message>
    <message><source>export PDF</source><translation>Export PDF</translation></message>
    <message><source>export pure image PDF</source><translation>Export image-only PDF</translation></message>
    <message><source>send to my device</source><translation>Send to my device</translation></message>
    <message><source>share document templates</source><translation>Share as template</translation></message>
</context>
<context>
    <name>KNuvSharePersonalShareWidget</name>
    <message><source>total%1people</source><translation>%1 people</translation></message>
    <message><source>wechat</source><translation>WeChat</translation></message>
</context>
<context>
    <name>KNuvShareProgressWidget</name>
    <message><source>confirm</source><translation>Confirm</translation></message>
    <message><source>file is uploading...</source><translation>File is uploading...</translation></message>
    <message><source>file is downloading...</source><translation>File is downloading...</translation></message>
</context>
<context>
    <name>KNuvShareSendPhysicalFile</name>
    <message><source>Windows Explorer has been opened for you</source><translation>The file manager has been opened for you</translation></message>
</context>
<context>
    <name>KWebShareLoadingSkeletonWidget</name>
    <message><source>cooperation</source><translation>Collaboration</translation></message>
</context>
</TS>
