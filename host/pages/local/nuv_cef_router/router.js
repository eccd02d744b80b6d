// The hidden router page: it opens a web widget for each action. See docs/js-router.md.
'use strict';

// Every event so far, oldest first.
const received = [];

async function openWidget({ type, data }) {
  const page = new URL((await clientAPI.call('common.util.getServiceAccess')).url);
  page.hostname = 'qoz.localhost';
  page.pathname = '/plm2/mirco-pages/widget';
  page.search = new URLSearchParams({ action: type, data: JSON.stringify(data) });

  const isApproval = type === 'FilePermissionApproval';
  await clientAPI.call('common.util.createWebWidget', {
    startupurl: page.href,
    action: type,
    winKey: type,
    isModal: isApproval,
    ...(isApproval && { width: 440, height: 200 }),
  });
}

clientAPI.on('Corvane.Event.NotifyAction', action => {
  received.push(action);
  openWidget(action);
});
clientAPI.on('Corvane.Event.NotifyWebViewClose', ({ id }) => received.push({ closed: id }));
clientAPI.call('corvane.jsenvirionment.initFinished');
