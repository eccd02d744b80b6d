// The page of every web widget: an approval request, or a cloud folder with its transfers.
'use strict';

const { element } = standIn;
const byId = id => document.getElementById(id);
const transfer = (method, args) => clientAPI.call(`corvane.transfer.${method}`, args);

const action = standIn.query.get('action') ?? '';
const { groupid = '20', parentid = '0' } = JSON.parse(standIn.query.get('data') ?? '{}');
const taskRows = new Map();

function row(name, note, ...buttons) {
  return element('li', { className: 'row' }, element('span', { className: 'grow' }, name),
    element('span', { className: 'muted' }, note), ...buttons);
}

function showTask(taskId, path, note, ...buttons) {
  taskRows.set(taskId, row(path.split('/').pop(), note, ...buttons));
  byId('tasks').replaceChildren(...taskRows.values());
}

async function listFiles() {
  const { succeeded, response } =
    await standIn.callService('listFolder', { groupId: groupid, parentId: parentid });
  byId('problem').textContent = succeeded ? '' : 'The files could not be listed.';
  byId('files').replaceChildren(...(response.files ?? []).map(({ fileid, fname, fsize, ftype }) => {
    const idDir = ftype === 'folder';
    const onclick = () => transfer('downloadFile', { groupid, fileids: [{ id: fileid, idDir }] });
    return row(fname, idDir ? 'Folder' : `${fsize} bytes`, element('button', { onclick }, 'Download'));
  }));
}

window.onUploadState = ({ queued = [], failed, success }) => {
  for (const { taskId, src, percent } of queued) {
    const onclick = () => transfer('cancelUploadTask', { taskId });
    showTask(taskId, src, `Uploading, ${percent}%`, element('button', { onclick }, 'Cancel'));
  }
  for (const { taskId, src, result } of failed)
    showTask(taskId, src, result === 'Stop' ? 'Stopped' : 'Failed');
  for (const { taskId, src } of success)
    showTask(taskId, src, 'Uploaded');
  if (success.length)
    listFiles();
};

window.onDownloadState = ({ tasks }) => {
  for (const { taskId, path, percent, failed } of tasks)
    showTask(taskId, path, failed ? 'Failed' : percent < 100 ? `Downloading, ${percent}%` : 'Downloaded');
};

function showTransfers() {
  byId('title').textContent = action.replace(/(?<=.)[A-Z]/g, letter => ` ${letter.toLowerCase()}`);
  byId('transfers').hidden = false;
  const upload = isDir => transfer('selectAndUploadFile', { groupid, parentid, isDir });
  byId('upload-files').onclick = () => upload(false);
  byId('upload-folders').onclick = () => upload(true);
  transfer('fileUploadListener', { callback: 'onUploadState' });
  transfer('fileDownloadListener', { callback: 'onDownloadState' });
  listFiles();
}

function showApproval() {
  const close = () => clientAPI.call('common.webview.close');
  byId('title').textContent = 'Request permission';
  byId('approval').hidden = false;
  byId('cancel').onclick = close;
  byId('submit').onclick = async () => {
    const { status } = await clientAPI.call('submitDownloadRequestResult', { responseType: 2 });
    if (status)
      close();
    else
      clientAPI.call('filePermApprovalLoadError', { errorType: 1 });
  };
}

clientAPI.call('setDragHeight', { height: 56 });
clientAPI.call('getWebWidgetSize').then(({ width, height }) => {
  Object.assign(document.querySelector('main').style, { width: `${width}px`, height: `${height}px` });
});
if (action === 'FilePermissionApproval')
  showApproval();
else
  showTransfers();
