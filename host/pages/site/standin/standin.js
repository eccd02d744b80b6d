// What the stand-in pages share. Including it makes a page follow the skin. See docs/bridge.md.
const standIn = (() => {
  'use strict';

  const paletteColors = [
    'surface', 'surface-sunken', 'surface-raised', 'fill', 'fill-hover', 'line', 'line-strong',
    'text', 'text-secondary', 'text-tertiary', 'text-disabled', 'accent', 'accent-hover',
    'accent-disabled', 'accent-soft', 'on-accent', 'link', 'error', 'success',
  ];
  let serviceAccess;

  const asText = value => (typeof value === 'object' ? JSON.stringify(value) : String(value));

  function parseObject(text) {
    try {
      return JSON.parse(text) ?? {};
    } catch (notJson) {
      return {};
    }
  }

  // A generic call to the sync service. Resolves with {succeeded, state, answer, response}, also
  // when the service refuses or is down.
  async function callService(method, args = {}) {
    serviceAccess ??= clientAPI.call('common.util.getServiceAccess');
    const { url, token } = await serviceAccess;
    const texts = Object.entries(args).map(([key, value]) => [key, asText(value)]);
    const body = JSON.stringify({ token, method, arguments: Object.fromEntries(texts) });
    const { ok, state, answer = {} } = await fetch(`${url}/_api/call`, { method: 'POST', body })
      .then(reply => reply.json())
      .catch(() => ({ ok: false }));
    return { succeeded: ok && state === 0, state, answer, response: parseObject(answer.response) };
  }

  // element('button', {className: 'primary', onclick: save}, 'Save'). Text is never read as markup.
  function element(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
  }

  async function applySkin() {
    const { colors, dark } = await clientAPI.call('common.util.getPalette', { names: paletteColors });
    if (!colors)
      return;
    const root = document.documentElement;
    for (const [name, value] of Object.entries(colors))
      root.style.setProperty(`--${name}`, value);
    root.dataset.skin = dark ? 'dark' : 'light';
  }

  window.clientAPI?.on('event.skin.change', applySkin);
  return {
    callService,
    element,
    query: new URLSearchParams(location.search),
    // The segment of the page's path that follows `name`: the id in /file/ID/share.
    segmentAfter(name) {
      const segments = location.pathname.split('/');
      return segments.includes(name) ? decodeURIComponent(segments[segments.indexOf(name) + 1]) : '';
    },
    skinApplied: window.clientAPI ? applySkin() : Promise.resolve(),
  };
})();
