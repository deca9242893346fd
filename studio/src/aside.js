// The live passes' conversions and comparisons in the engine's worker, where one starts,
// so that the page stays free while they run; on the page itself where
// none does (the same engine, the same answers).
/* global STUDIO_ENGINE_WORKER */
import { convert, compare } from 'trajecta-engine';

let worker; // undefined until tried; null where none starts
const calls = new Map();
let next = 0;

function start() {
  try {
    const url = URL.createObjectURL(new Blob([STUDIO_ENGINE_WORKER], { type: 'text/javascript' }));
    const w = new Worker(url);
    w.onmessage = ({ data }) => {
      const call = calls.get(data.id);
      calls.delete(data.id);
      if ('error' in data) call.reject(new Error(data.error));
      else call.resolve(data.result);
    };
    // A worker that cannot run (a browser's policy) leaves its calls to
    // the page, and so does every later one.
    w.onerror = (e) => {
      e.preventDefault();
      worker = null;
      for (const call of calls.values()) call.onPage();
      calls.clear();
    };
    return w;
  } catch {
    return null;
  }
}

// `message` in the worker, or `onPage()` where none runs.
function aside(message, onPage) {
  if (worker === undefined) worker = start();
  if (!worker) return onPage();
  return new Promise((resolve, reject) => {
    const id = next++;
    calls.set(id, { resolve, reject, onPage: () => onPage().then(resolve, reject) });
    worker.postMessage({ id, ...message });
  });
}

export function convertAside(bytes, options) {
  return aside({ bytes, options }, () => convert(bytes, options));
}

// The comparison of `older` with `bytes` (trajecta.js's compare()).
export function compareAside(older, bytes, options) {
  return aside({ older, bytes, options }, () => compare(older, bytes, options));
}
