// The pieces from which the share views are put together. Text only ever enters as text.
'use strict';

// Children may come in lists, and those that are false are left out.
const element = (tag, properties, ...children) =>
  standIn.element(tag, properties, ...children.flat().filter(child => child));

const box = (className, ...children) => element('div', {className}, ...children);

const glyphs = {
  close: 'M4 4l8 8M12 4l-8 8',
  next: 'M6 4l4 4-4 4',
  people: 'M6 7.5a2.25 2.25 0 1 0 0-4.5 2.25 2.25 0 0 0 0 4.5zM1.75 13c.3-2.2 2-3.5 4.25-3.5s3.95 1.3 4.25 3.5M12.5 5v4M10.5 7h4',
  sliders: 'M2.5 5h6M12 5h1.5M2.5 11H4M7.5 11h6M10.25 3.25v3.5M5.75 9.25v3.5',
  chat: 'M2.5 3.5h11v7.5H8l-3 2.5V11H2.5z',
  code: 'M2.5 2.5h4v4h-4zM9.5 2.5h4v4h-4zM2.5 9.5h4v4h-4zM9.5 9.5h1.5v1.5M13.5 10v3.5H10',
  send: 'M14 2L2 6.8l4.6 2.6L9.2 14zM6.6 9.4L14 2',
  device: 'M4.5 2h7v12h-7zM7.25 11.75h1.5',
  image: 'M2.5 3h11v10h-11zM2.5 11l3.5-3.5 3 3 1.5-1.5 3 3M10.5 6h.1',
  page: 'M4 2h5.5l3 3v9H4zM9.5 2v3h3M6 8.5h4.5M6 11h3',
  pages: 'M5.5 2h8v10h-8zM2.5 4.5V14.5h8.5M5.5 10l2.5-2.5 3 3',
};

function glyph(name) {
  const holder = element('span', {className: 'glyph'});
  holder.innerHTML = `<svg viewBox="0 0 16 16"><path d="${glyphs[name]}"/></svg>`;
  return holder;
}

// A click that fails says why at the foot of the view.
function guarded(action) {
  return async event => {
    try {
      await action(event);
    } catch (error) {
      document.getElementById('problem').textContent = error.message;
    }
  };
}

function button(id, className, action, ...children) {
  return element('button', {id, className, onclick: guarded(action)}, ...children);
}

function heading(title, onClose = () => share.call('pageClose')) {
  const close = button('close', 'flat', onClose, glyph('close'));
  close.setAttribute('aria-label', 'Close');
  return element('header', {}, element('h1', {}, title), close);
}

function menuRow(id, icon, label, value, action) {
  return button(id, 'menu-row', action, glyph(icon), box('grow', label), box('muted', value), glyph('next'));
}

const tile = (id, icon, label, action) => button(id, 'tile', action, glyph(icon), label);

// `choices` maps each value to its label.
function choice(name, choices, current, onChange, enabled = true) {
  return box('choices', Object.entries(choices).map(([value, label]) => {
    const input = element('input', {
      type: 'radio', name, id: `${name}-${value}`, checked: value === current, disabled: !enabled,
      onchange: guarded(() => onChange(value)),
    });
    return element('label', {}, input, label);
  }));
}

function personRow(person, role) {
  const name = person.name || String(person.id);
  return box('row person', box('avatar', [...name][0]), box('grow', name), box('muted', role));
}

function fileRow(file) {
  const icon = element('img', {alt: '', width: 32, height: 32});
  const suffix = file.name.split('.').pop();
  // A page that is no longer trusted, or whose window is closing, gets an error in place of icons.
  share.call('getFileIcon', {icons: [{name: suffix, width: 64, height: 64}]}).then(({data}) => {
    if (data?.[suffix]?.path)
      icon.src = data[suffix].path;
  });
  return box('row file', icon, element('div', {id: 'name', className: 'grow', title: file.name}, file.name));
}

function linkBox(file) {
  const field = element('input', {id: 'link', readOnly: true, value: file.link.link_url});
  const copy = button('copy', 'primary', () => {
    field.select();
    copy.textContent = document.execCommand('copy') ? 'Copied' : 'Press Ctrl+C';
  }, 'Copy link');
  return box('row', field, copy);
}
