// The collaboration panel and its sub-pages. A view is given the file and returns its nodes.
'use strict';

const permissions = {read: 'Can view', write: 'Can edit'};
const ranges = {anyone: 'Anyone with the link', company: 'People in the company', group: 'Team members'};

const jump = type => () => share.call('pageJump', {type});

function describeAccess(link) {
  const who = link.status === 'close' ? 'Only invited people' : ranges[link.ranges];
  return `${who} ${permissions[link.link_permission].toLowerCase()}`;
}

async function changeLink(file, settings) {
  await share.service('setupLinkPermissionV5', {linkId: file.link.sid, ...settings});
  await share.redraw();
}

function permissionChoice(file) {
  return choice('permission', permissions, file.link.link_permission,
                permission => changeLink(file, {permission}), file.canShare);
}

async function stopCollaboration(file) {
  await share.service('setupLinkPermissionV5',
                      {linkId: file.link.sid, status: 'close', cooperationStatus: 'collaboration_off'});
  await share.notify({coopStatusChanged: true, fileId: file.id, groupId: file.groupId});
  await share.call('updateShareStatus', {fileId: file.id, shareStatus: false});
  if (share.isCompanyPage)
    await share.call('shareCancelled');
  await share.call('pageClose');
}

function fileTiles() {
  const offered = (share.query.get('Share_panel_export') || '').split(',');
  const exports = [
    ['img', 'exportImg', 'image', 'Image'],
    ['pdf', 'exportPdf', 'page', 'PDF'],
    ['imgPdf', 'exportImgPdf', 'pages', 'Image PDF'],
  ].filter(([kind]) => offered.includes(kind));

  return [
    element('h2', {}, exports.length ? 'Send or export a copy' : 'Send a copy'),
    box('tiles',
        tile('sendEntityFile', 'send', 'Send file', () => share.call('sendEntityFile')),
        tile('sendFileToMyDevice', 'device', 'My device', () => share.call('sendFileToMyDevice')),
        exports.map(([, method, icon, label]) => tile(method, icon, label, () => share.call(method)))),
  ];
}

function people(file) {
  return box('people', personRow(file.owner, 'Owner'),
             file.collaborators.map(person => personRow(person, permissions[file.link.link_permission])));
}

// The page that replaced one whose "Create a link" met its server gone makes the link, once.
let linkStillAsked = standIn.interruptedCall?.method === 'operationShareLinkV5';

function unsharedView(file) {
  const open = async () => {
    await share.service('operationShareLinkV5', {fileId: file.id});
    await share.redraw();
  };
  if (linkStillAsked && standIn.interruptedCall.args.fileId === file.id) {
    linkStillAsked = false;
    setTimeout(guarded(open));
  }
  return [heading('Share'), fileRow(file), element('p', {}, 'This document has no link yet.'),
          file.canShare && button('open', 'primary wide', open, 'Create a link')];
}

// The company page has no sub-pages: it shows everything at once.
function companyControls(file) {
  return [permissionChoice(file), element('h2', {}, 'People'), people(file)];
}

function personalControls(file) {
  return [
    box('menu',
        menuRow('modifyPerm', 'page', 'Permission', permissions[file.link.link_permission], jump('modifyPerm')),
        menuRow('members', 'people', 'People', String(file.collaborators.length + 1), jump('members')),
        menuRow('settings', 'sliders', 'Link settings', '', jump('settings'))),
    element('h2', {}, 'Send the link'),
    box('tiles', tile('wechat', 'chat', 'WeChat', jump('wechat')), tile('qq', 'chat', 'QQ', jump('qq')),
        tile('scan', 'code', 'Scan', jump('scan'))),
  ];
}

const panelViews = {
  share: file => [
    heading('Share'), fileRow(file), linkBox(file),
    element('p', {id: 'access', className: 'muted'}, describeAccess(file.link)),
    (share.isCompanyPage ? companyControls : personalControls)(file), fileTiles(),
    file.canShare && button('stop', 'danger wide', () => stopCollaboration(file), 'Stop collaboration'),
  ],

  collaborators: file => [
    heading('People', share.done), people(file),
    file.canShare && button('invite', 'primary wide', jump(share.isThirdGeneration ? 'inviteMember' : 'member'),
                            'Invite people'),
  ],

  settings: file => [
    heading('Link settings', share.done),
    element('h2', {}, 'Who can open the link'),
    choice('status', {open: ranges[file.link.ranges], close: 'Only invited people'}, file.link.status,
           status => changeLink(file, {status}), file.canShare),
    element('h2', {}, 'The link expires'),
    choice('period', {0: 'Never', 604800: 'After 7 days', 2592000: 'After 30 days'},
           String(file.link.expire_period), period => changeLink(file, {period}), file.canShare),
    box('menu', menuRow('waterMask', 'image', 'Watermark', '', jump('waterMask'))),
    file.canShare && button('cancelshare', 'danger wide', jump('cancelshare'), 'Cancel sharing'),
  ],

  modifyPerm: file => [heading('Permission', share.done), permissionChoice(file)],
};
