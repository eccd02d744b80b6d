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

  // A page of the page server that was reloaded because its server had gone keeps the server's
  // address for a while: a call that fails again at the same server is told rather than reloading
  // once more, while one at a server that has replaced it reloads again.
  const reloadMark = 'standin-reloaded:';
  const reloadQuietMs = 10000;
  const accessWaitMs = 10000;
  const accessPollMs = 200;
  // A view reloads a page that met its server gone for as long.
  const replacedServersMs = 25000;
  const wait = ms => new Promise(resolve => setTimeout(resolve, ms));
  const sameAccess = (one, other) => one.url === other.url && one.token === other.token;

  const readMark = () =>
    (window.name.startsWith(reloadMark) ? parseObject(window.name.slice(reloadMark.length)) : {});

  function mayReload() {
    if (!location.protocol.startsWith('http'))
      return false;
    const { at = 0, origin = '' } = readMark();
    return origin !== location.origin || Date.now() - at > reloadQuietMs;
  }

  // The call that the reload which brought this page interrupted, {method, args}, for a page that
  // makes it again where its user asked for it: the click is otherwise lost with the page before.
  const interruptedCall = (() => {
    const { at = 0, call = null } = readMark();
    return Date.now() - at <= replacedServersMs ? call : null;
  })();

  // The host brings a server back where one has gone; a new one has a new address and token.
  async function accessAfter(failed) {
    const deadline = Date.now() + accessWaitMs;
    for (;;) {
      const access = await clientAPI.call('common.util.getServiceAccess');
      if (!sameAccess(access, failed) || Date.now() > deadline)
        return access;
      await wait(accessPollMs);
    }
  }

  // An answer whose body was cut off is no answer: its server went while it sent it. A page that is
  // not trusted, as one of a server that another has replaced, is told no address, and gets none.
  async function post(access, body) {
    const { url, token } = await access;
    if (!url)
      throw new Error('no address');
    return fetch(`${url}/_api/call`, { method: 'POST', body: JSON.stringify({ token, ...body }) })
      .then(reply => reply.text())
      .then(parseObject);
  }

  const outcomeOf = ({ ok, state, answer = {} }) =>
    ({ succeeded: Boolean(ok && state === 0), state, answer, response: parseObject(answer.response) });

  // A generic call to the sync service. Resolves with {succeeded, state, answer, response}, also
  // when the service refuses or is down. A call that gets no answer at all met a page server that
  // had gone, or one that another has replaced: a page of that server is reloaded from the one that
  // serves now, which its host brings back, and a page of the host's own folder, or one reloaded a
  // moment ago, sends the call to each server that replaces the one that failed it, for as long as
  // a view reloads its page.
  async function callService(method, args = {}) {
    serviceAccess ??= clientAPI.call('common.util.getServiceAccess');
    const texts = Object.entries(args).map(([key, value]) => [key, asText(value)]);
    const body = { method, arguments: Object.fromEntries(texts) };
    const deadline = Date.now() + replacedServersMs;
    let failed = await serviceAccess;
    for (;;) {
      const reply = await post(failed, body).catch(() => null);
      if (reply)
        return outcomeOf(reply);
      if (mayReload()) {
        const call = { method, args: body.arguments };
        window.name = reloadMark + JSON.stringify({ at: Date.now(), origin: location.origin, call });
        location.reload();
        return new Promise(() => {});
      }
      serviceAccess = accessAfter(failed);
      const next = await serviceAccess;
      // A page that is no longer trusted is told no address.
      if (!next?.url || sameAccess(next, failed) || Date.now() > deadline)
        return outcomeOf(await post(next, body).catch(() => ({ ok: false })));
      failed = next;
    }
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
    interruptedCall,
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
