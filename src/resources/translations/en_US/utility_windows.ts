<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>KNuvCloudWidget_FileRpcRemovedWindow</name>
    <message><source>split symbol</source><translation>, </translation></message>
    <message><source>recently deleted:</source><translation>Recently deleted: </translation></message>
    <message><source>and %1 other files</source><translation> (%1 files in all)</translation></message>
    <message><source>cloud file removed</source><translation>Cloud files removed</translation></message>
    <message><source>sync file removed</source><translation>Sync folder files removed</translation></message>
    <message><source>learn more</source><translation>Learn more</translation></message>
</context>
<context>
    <name>KnuvCloudWidget_FailedUploadTaskRetryWidget</name>
    <message><source>retry upload</source><translation>Retry upload</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
    <message><source>The remaining storage of nuv is sufficient</source><translation>Your NUV storage has enough room</translation></message>
    <message><source>it supports uploading large files within %1;There are files that have failed to upload in history in the transmission record.It is recommended to retry uploading.</source><translation>Files of up to %1 can now be uploaded.
Some files in the transfer list failed to upload earlier. Try uploading them again.</translation></message>
    <message><source>There are %1 unused cloud disk space, and it supports uploading large files within %2;&#13;
There are files that have failed to upload in history in the transmission record.It is recommended to retry uploading.</source><translation>%1 of your cloud storage is free, and files of up to %2 can be uploaded.
Some files in the transfer list failed to upload earlier. Try uploading them again.</translation></message>
    <message><source>There are %1 of unused storage, and there are historical upload failures in the transfer record.It is recommended to retry the upload</source><translation>%1 of your cloud storage is free. Some files in the transfer list failed to upload earlier. Try uploading them again.</translation></message>
</context>
<context>
    <name>KDocumentApprovalWidget</name>
    <message><source>please restart the collaboration</source><translation>Please restart the collaboration</translation></message>
</context>
<context>
    <name>KNuvCloudWidget_FolderSelectorWindow</name>
    <message><source>SaveAs</source><translation>Save As</translation></message>
</context>
<context>
    <name>KSendFileWindow</name>
    <message><source>copy file and send it in WeChat</source><translation>Copy the file and send it in WeChat</translation></message>
    <message><source>download</source><translation>Downloading</translation></message>
    <message><source>The file has been copied and can be sent to the other party WeChat</source><translation>The file has been copied and can be sent in WeChat</translation></message>
</context>
</TS>
