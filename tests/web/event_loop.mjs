// Keeps node's event loop from running empty while a test file's tests
// run. Where it runs empty (convert.test.js, left alone: while the module
// compiles, and between two of its tests), node waits for every
// background task of V8 to end before it goes on; a background compile
// that needs a collection first waits for the main thread to make it,
// and the two wait for each other for good (node 20's platform, seen on a
// loaded machine). A timer on the loop keeps node in its loop, which runs
// V8's tasks, the collection among them, as they come: it waits so only
// once, at the end.
//
//   import { keepLoopAlive } from './event_loop.mjs';
//   keepLoopAlive();  // at the top of the file, before its tests
import { after } from 'node:test';

export function keepLoopAlive() {
  const timer = setInterval(() => {}, 1 << 30);
  after(() => clearInterval(timer));
}
