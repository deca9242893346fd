// Keeps node's event loop from running empty while a test file's tests
// run. Each call of the module awaits an instance, a promise that V8
// settles by a task of its own, with nothing on the loop. A loop with
// nothing on it makes node wait for every background task of V8 to end
// before it runs V8's next task; a background compile that needs a
// collection first waits for the main thread to make it, and the two
// wait for each other for good (node's platform, seen in node 20 on a
// loaded machine). A timer on the loop keeps node in its loop, which runs
// V8's tasks, the collection among them, as they come.
//
//   import { keepLoopAlive } from './event_loop.mjs';
//   keepLoopAlive();  // at the top of the file, before its tests
import { after } from 'node:test';

export function keepLoopAlive() {
  const timer = setInterval(() => {}, 1 << 30);
  after(() => clearInterval(timer));
}
