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
    <name>KNuvShareEnableShareLink</name>
    <message><source>The link has been copied, currently</source><translation>Link copied. Access: </translation></message>
    <message><source>anyone</source><translation>anyone </translation></message>
    <message><source>members of this company</source><translation>members of this company </translation></message>
    <message><source>specify users only</source><translation>chosen users only </translation></message>
    <message><source>share members only</source><translation>share members only </translation></message>
    <message><source>available to view</source><translation>(can view)</translation></message>
    <message><source>editable</source><translation>(can edit)</translation></message>
    <message><source>can comment</source><translation>(can comment)</translation></message>
    <message><source>accessible</source><translation>(can access)</translation></message>
    <message><source>[tarvik document]</source><translation>[Tarvik document]</translation></message>
</context>
<context>
    <name>KNuvShareErrorContentWidget</name>
    <message><source>retry</source><translation>Retry</translation></message>
</context>
<context>
    <name>KNuvShareFetchSharePermissions</name>
    <message><source>anyone can read</source><translation>Anyone can read</translation></message>
    <message><source>anyone can write</source><translation>Anyone can write</translation></message>
    <message><source>company member can read</source><translation>Company members can read</translation></message>
    <message><source>company member can write</source><translation>Company members can write</translation></message>
    <message><source>read,copy content,print</source><translation>Can read, copy the content and print</translation></message>
    <message><source>read,copy content,print,download</source><translation>Can read, copy the content, print and download</translation></message>
</context>
<context>
    <name>KNuvShareGetCollaboratorsCount</name>
    <message><source>getCollaboratorsCountFinsih failed</source><translation>The collaborators could not be counted</translation></message>
</context>
<context>
    <name>KNuvShareGeCollaboratorsOnlineCount</name>
    <message><source>getCollaboratorsOnlineCount failed</source><translation>Who is online could not be found out</translation></message>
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
    <name>KNuvShareProcedureBase</name>
    <message><source>enable sharing</source><translation>Enable sharing</translation></message>
    <message><source>copy link</source><translation>Copy link</translation></message>
    <message><source>reset link</source><translation>Reset link</translation></message>
    <message><source>anyone</source><translation>Anyone</translation></message>
    <message><source>Members of the company</source><translation>Company members</translation></message>
    <message><source>can read</source><translation> can read</translation></message>
    <message><source>can write</source><translation> can write</translation></message>
    <message><source>can comment</source><translation> can comment</translation></message>
    <message><source>is sharing a document with others</source><translation>You are sharing this document with others</translation></message>
    <message><source>file by</source><translation>Created by</translation></message>
    <message><source>Create, %1</source><translation>· %1</translation></message>
    <message><source>Create, only [%1] members have access</source><translation>· only members of [%1] have access</translation></message>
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
