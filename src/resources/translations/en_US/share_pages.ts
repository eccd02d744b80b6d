<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en_US">
<context>
    <name>KNuvShareCancelWidget</name>
    <message><source>External members will be moved out, only</source><translation>External members will be moved out, only members of “</translation></message>
    <message><source>Member accessibility</source><translation>” keep their access</translation></message>
</context>
<context>
    <name>KNuvShareMouseFollowRemindWidget</name>
    <message><source>Members authorized within the document automatically gain link access</source><translation>Its authorized members also gain link access</translation></message>
</context>
<context>
    <name>KNuvShareOpenShareWidget</name>
    <message><source>other</source><translation>others: </translation></message>
    <message><source>online</source><translation> online</translation></message>
</context>
<context>
    <name>KNuvSharePersonalShareWidget</name>
    <message><source>total%1people</source><translation>%1 people</translation></message>
</context>
<context>
    <name>KNuvShareSendPhysicalFile</name>
    <message><source>Windows Explorer has been opened for you</source><translation>The file manager has been opened for you</translation></message>
</context>
</TS>
