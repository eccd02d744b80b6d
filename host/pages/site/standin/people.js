// For the pages that list who works on a file. Needs standin.js.

// The file's "fileinfo" and "groupinfo", its link if it has one, and its collaborators. Null when
// the service does not answer.
standIn.loadShare = async fileId => {
  const { succeeded, response } =
    await standIn.callService('getFileInfoV5', { fileId, widthLink: true });
  if (!succeeded)
    return null;
  const link = response.linkinfo;
  const people = link && await standIn.callService('getCollaborators', { linkId: link.sid });
  return { ...response, link, people: people?.response.collaborators ?? [] };
};

// Fills a list with a row for each person, or else with the text `whenEmpty`.
standIn.showPeople = (list, people, whenEmpty) => {
  const { element } = standIn;
  const rows = people.map(({ name }) =>
    element('li', { className: 'row' }, element('span', { className: 'grow' }, name)));
  list.replaceChildren(...(rows.length ? rows : [element('li', { className: 'muted' }, whenEmpty)]));
};
