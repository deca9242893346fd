// The engine in a worker of its own, so that a large program's conversion
// leaves the page free to take keys, scroll and draw. Each message is
// { id, bytes, options }, or { id, older, bytes, options } for a
// comparison of `older` with `bytes`; the answer { id, result } gives the
// typed arrays over (transferred, not copied), or { id, error } trajecta's
// message.
import { convert, compare } from 'trajecta-engine';

function buffers(result) {
  const all = new Set();
  const take = (value) => {
    if (ArrayBuffer.isView(value)) all.add(value.buffer);
    else if (value && typeof value === 'object') for (const v of Object.values(value)) take(v);
  };
  take(result);
  return [...all];
}

self.onmessage = async ({ data: { id, older, bytes, options } }) => {
  try {
    const result = older ? await compare(older, bytes, options) : await convert(bytes, options);
    self.postMessage({ id, result }, buffers(result));
  } catch (e) {
    self.postMessage({ id, error: e.message });
  }
};
