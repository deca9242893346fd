// The live passes' conversions in the engine's worker, where one starts,
// so that the page stays free while they run; on the page itself where
// none does (the same engine, the same answers).
/* global STUDIO_ENGINE_WORKER */
import { convert } from 'trajecta-engine';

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

export function convertAside(bytes, options) {
  if (worker === undefined) worker = start();
  if (!worker) return convert(bytes, options);
  return new Promise((resolve, reject) => {
    const id = next++;
    calls.set(id, { resolve, reject, onPage: () => convert(bytes, options).then(resolve, reject) });
    worker.postMessage({ id, bytes, options });
  });
}
