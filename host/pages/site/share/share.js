// The stand-in for all of the share dialog's cloud pages. What it shows comes from its address or,
// on a preloaded page, from each "showMessageInfo".
'use strict';

const share = (() => {
  const views = {...panelViews, ...componentViews};
  const viewsWithoutFile = ['KPCCertification', 'KPCShareForbidden', 'KPCCertificationForbidden'];
  const query = standIn.query;
  const companyFile = standIn.segmentAfter('file');
  const view = document.getElementById('view');

  let request = null;
  let drawings = 0;

  const call = (method, args) => clientAPI.call(method, args);
  const notify = details => call('pageNotify', {type: 'done', ...details});

  async function service(method, args) {
    const {succeeded, response} = await standIn.callService(method, args);
    if (!succeeded)
      throw new Error(response.msg || 'The cloud cannot be reached.');
    return response;
  }

  async function fetchFile(fileId) {
    const {file_resp: answer, link_resp: {linkinfo: link}} = await service('getFileInfoAndLinkInfoV3', {fileId});
    const {collaborators = []} = link ? await service('getCollaborators', {linkId: link.sid}) : {};
    return {
      id: fileId,
      groupId: String(answer.fileinfo.groupid),
      name: answer.fileinfo.fname,
      owner: answer.fileinfo.creator,
      canShare: answer.user_acl.share === 1,
      link,
      collaborators,
    };
  }

  async function nodesOf(name) {
    try {
      if (viewsWithoutFile.includes(name))
        return views[name](null, request);
      const file = await fetchFile(String(request.fid));
      return file.link ? views[name](file, request) : unsharedView(file);
    } catch (error) {
      return [heading('Share'), element('p', {}, error.message), button('retry', 'primary wide', redraw, 'Try again')];
    }
  }

  async function redraw() {
    const drawing = ++drawings;
    const name = request.page || request.tab || request.type || 'share';
    const nodes = await nodesOf(name in views ? name : 'share');
    // A later request may have overtaken this one.
    if (drawing !== drawings)
      return;

    // The window leaves the newest panel's margins to the page, and draws those of all others.
    document.body.classList.toggle('padded', Boolean(companyFile) || 'from' in request);
    document.body.dataset.view = name;
    view.replaceChildren(...nodes.flat(3).filter(node => node), element('p', {id: 'problem'}));

    const slack = companyFile ? 3 : 0;
    call('pageSize', {width: view.offsetWidth + slack, height: view.offsetHeight + slack});
  }

  async function show(data) {
    request = data;
    await redraw();
    if (companyFile)
      call('webLoadFinished');
    notify();
  }

  async function start() {
    await standIn.skinApplied;
    clientAPI.on('showMessageInfo', show);
    call('addShowPageEvent', {callbackName: 'showMessageInfo'});

    // A preloaded page's address names no view: it waits to be told.
    if (companyFile)
      show({fid: companyFile});
    else if (['page', 'tab', 'type'].some(key => query.get(key) in views))
      show(Object.fromEntries(query));
  }

  addEventListener('DOMContentLoaded', start);
  return {
    call, service, notify, redraw, query,
    done: () => call('pageDone'),
    isCompanyPage: Boolean(companyFile),
    isThirdGeneration: !location.pathname.endsWith('/newSettings'),
  };
})();
