// The share components: small pages with one job each.
'use strict';

function notice(title, text) {
  return [heading(title), element('p', {}, text), button('done', 'primary wide', share.done, 'OK')];
}

// One field and a button that submits it to the service.
function form({title, text, placeholder, value = '', label, submit}) {
  const field = element('input', {id: 'field', placeholder, value});
  const send = button('submit', 'primary wide', async () => {
    await submit(field.value.trim());
    await share.done();
  }, label);
  field.onkeydown = event => event.key === 'Enter' && send.click();
  return [heading(title), element('p', {}, text), box('row', field), send];
}

const componentViews = {
  KPCCertification: () => form({
    title: 'Verify your identity',
    text: 'Before you share a document for the first time, tell us who you are.',
    placeholder: 'Full name',
    label: 'Verify',
    submit: name => share.service('verifyUserIdentity', {name}),
  }),

  KPCMemberSelector: file => form({
    title: 'Invite people',
    text: `They will be able to open ${file.name}.`,
    placeholder: 'Name',
    label: 'Invite',
    submit: name => share.service('addCollaborator', {fileId: file.id, name}),
  }),

  KPCWaterMarkSetting: () => notice('Watermark', 'This cloud does not draw watermarks.'),

  KPCShareForbidden: () =>
    notice('Sharing is blocked', 'This document breaks the rules for shared content.'),

  KPCCertificationForbidden: (file, request) =>
    notice('Sharing is blocked', request.forbiddenMsg || 'This account may not share documents.'),

  KShareCode: (file, request) => [
    heading({qq: 'Send with QQ', scanCode: 'Open on another device'}[request.scanType] || 'Send with WeChat'),
    fileRow(file), linkBox(file),
    element('p', {className: 'muted'}, describeAccess(file.link)),
  ],
};
