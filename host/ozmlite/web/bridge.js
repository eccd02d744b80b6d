// The page's side of the bridge, run in every document before the page's own script. See
// docs/bridge.md.
function installBridge(objectNames) {
  'use strict';

  // An answer may arrive after the document that asked has been replaced by this one.
  const idPrefix = Math.random().toString(36).slice(2) + ':';
  let callCount = 0;
  const waitingCalls = new Map();
  const listeners = new Map();
  const earlyCalls = [];
  let send = (...call) => earlyCalls.push(call);

  const failure = errormsg => ({ callstatus: 'error', errormsg });

  function parse(text) {
    try {
      return JSON.parse(text);
    } catch (notJson) {
      return text;
    }
  }

  function call(objectName, method, args = {}) {
    return new Promise(resolve => {
      const id = idPrefix + ++callCount;
      send(id, objectName, String(method), String(JSON.stringify(args)));
      waitingCalls.set(id, resolve);
    }).catch(() => failure('invalid arguments'));
  }

  function on(event, listener) {
    if (!listeners.has(event))
      listeners.set(event, new Set());
    listeners.get(event).add(listener);
  }

  function off(event, listener) {
    listeners.get(event)?.delete(listener);
  }

  // Each in a task of its own, so that one that throws does not stop the others.
  const notify = (listener, text) => queueMicrotask(() => listener(parse(text)));

  const receivers = {
    answer(id, text) {
      waitingCalls.get(id)?.(parse(text));
      waitingCalls.delete(id);
    },
    event(name, text) {
      listeners.get(name)?.forEach(listener => notify(listener, text));
    },
    callback(name, text) {
      if (typeof window[name] === 'function')
        notify(window[name], text);
    },
    clearListeners() {
      listeners.clear();
    },
  };

  for (const name of objectNames)
    window[name] = { call: (method, args) => call(name, method, args), on, off };

  const channel = new QWebChannel(qt.webChannelTransport, channel => {
    const host = channel.objects.host;
    host.message.connect((kind, name, text) => receivers[kind](name, text));
    send = (...call) => host.call(...call, () => {});
    earlyCalls.splice(0).forEach(call => send(...call));
  });
  // The transport is the frame's, so the channel also hears the replies to the document before
  // this one, which it has no use for.
  const handleResponse = channel.handleResponse;
  channel.handleResponse = reply => {
    if (typeof channel.execCallbacks[reply.id] === 'function')
      handleResponse(reply);
  };
}
