'use strict';

const { callService, element } = standIn;
const byId = id => document.getElementById(id);
const call = (method, args) => clientAPI.call(`folderselector.${method}`, args);

const titles = [
  'Save as', 'Move to', 'Copy to', 'Upload to', 'Upload to', 'Upload to', 'Move to', 'Send to',
  'Sync to', 'Choose a file', 'Choose a folder',
];
const uploadOperation = 5;
const pickFileOperation = 9;

let task = {};
let spaces = [];
let space;
// From the space's root down to the open folder.
let trail = [];
let chosenFile;

const picksFile = () => task.operation === pickFileOperation;

function showNotice(text) {
  byId('notice').textContent = text;
  byId('notice').hidden = !text;
}

function entryButton(entry) {
  const isFolder = entry.ftype === 'folder';
  const icon = isFolder ? 'filetype_folder/false' : `${encodeURIComponent(entry.fname.split('.').pop())}/true`;
  const button = element('button', { className: 'item', disabled: !isFolder && !picksFile() },
    element('img', { src: `skinimg://skin/icon/folderselector/40/40/${icon}`, alt: '' }),
    element('span', { className: 'grow' }, entry.fname));
  button.dataset.name = entry.fname;
  button.onclick = () => {
    if (isFolder)
      return open(space, [...trail, { id: entry.fileid, name: entry.fname }]);
    chosenFile = entry;
    document.querySelector('#entries .selected')?.classList.remove('selected');
    button.classList.add('selected');
    byId('confirm').disabled = false;
  };
  return button;
}

async function open(newSpace, newTrail = [{ id: 0, name: newSpace.name }]) {
  [space, trail, chosenFile] = [newSpace, newTrail, undefined];
  byId('confirm').disabled = true;
  byId('entries').replaceChildren();
  byId('spaces').replaceChildren(...spaces.map(each => element('button', {
    className: each === space ? 'item selected' : 'item', onclick: () => open(each),
  }, element('span', { className: 'grow' }, each.name))));
  byId('path').replaceChildren(...trail.flatMap((folder, depth) => [
    ...(depth ? [element('span', {}, ' / ')] : []),
    element('button', { className: 'link', onclick: () => open(space, trail.slice(0, depth + 1)) },
      folder.name),
  ]));

  const { succeeded, response } = await callService('listFolder', {
    groupId: space.groupid, parentId: trail[trail.length - 1].id,
  });
  if (trail !== newTrail)
    return;
  if (!succeeded)
    return showNotice('This folder cannot be opened right now.');

  const rank = entry => (entry.ftype === 'folder' ? 0 : 1);
  response.files.sort((a, b) => rank(a) - rank(b) || a.fname.localeCompare(b.fname));
  byId('entries').replaceChildren(...response.files.map(entryButton));
  showNotice(response.files.length ? '' : 'This folder is empty.');
  byId('confirm').disabled = picksFile();
}

byId('confirm').onclick = () => {
  if (picksFile())
    return call('selectFile', { file: chosenFile });
  const names = trail.map(folder => folder.name);
  call('selectFolder', {
    groupId: String(space.groupid),
    corpid: String(space.corpid),
    parentId: String(trail[trail.length - 1].id),
    folderName: space.name,
    path: task.operation === uploadOperation ? names : names.join('/'),
    targetFileName: task.sourceFileName,
  });
};
byId('cancel').onclick = () => call('cancel');

byId('create').onsubmit = event => {
  event.preventDefault();
  call('createLinkFolder', { name: byId('folderName').value, callback: 'onFolderCreated' });
};
function onFolderCreated({ createdok, msg }) {
  byId('problem').textContent = createdok ? '' : msg || 'The folder could not be created.';
  if (createdok) {
    byId('folderName').value = '';
    open(spaces[0]);
  }
}

clientAPI.on('event.folderselector.operation', operation => {
  task = operation;
  byId('title').textContent = titles[task.operation];
  byId('fileName').textContent = task.sourceFileName;
});

(async () => {
  await call('switchTitle');
  const { result } = await call('checkSupportCreateFolderEntry');
  const { succeeded, response } = await callService('listSpaces');
  if (!succeeded)
    return showNotice('The cloud cannot be reached right now.');
  byId('create').hidden = !result.enabled || picksFile();
  spaces = response.spaces;
  open(spaces[0]);
})();
