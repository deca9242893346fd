// The live passes: the text converted again after each edit or setting,
// one pass at a time and the last one always run. A pass that took up to
// a tenth of a second runs again at once, in the same frame as the edit
// (the keys typed while it runs make one pass after it); a longer one
// once the typing pauses. settled() resolves once the text as it stands
// is converted and shown.
//
//   const passes = createPasses({ convert, onResult, onError, onBusy, onSettled });
//   passes.schedule();       // after an edit
//   await passes.run();      // now (a program opened)
//   await passes.settled();
//
// convert(): the conversion of the text as it stands (a promise of its
// result); onResult(result) and onError(error) after each pass; onBusy()
// when a pass is wanted, onSettled() when none is left.
export const QUICK_PASS_MS = 100;
const LONGEST_WAIT_MS = 300;

export function createPasses({ convert, onResult, onError, onBusy = () => {}, onSettled = () => {},
  now = () => performance.now(), timers = globalThis }) {
  let timer = null; // the next pass's, once the typing pauses
  let queued = false; // a pass to run once the edit is made
  let running = false;
  let again = false; // an edit came while a pass ran
  let busy = false;
  let lastPassMs = 0;
  const waiters = [];

  function setBusy() {
    if (!busy) {
      busy = true;
      onBusy();
    }
  }

  function schedule() {
    setBusy();
    timers.clearTimeout(timer);
    timer = null;
    if (lastPassMs < QUICK_PASS_MS) {
      if (!queued) {
        queued = true;
        queueMicrotask(() => {
          queued = false;
          run();
        });
      }
    } else {
      timer = timers.setTimeout(run, Math.min(LONGEST_WAIT_MS, lastPassMs));
    }
  }

  async function run() {
    setBusy();
    timers.clearTimeout(timer);
    timer = null;
    if (running) {
      again = true;
      return settled();
    }
    running = true;
    const began = now();
    let result = null, error = null;
    try {
      result = await convert();
    } catch (e) {
      error = e;
    }
    running = false;
    if (error) onError(error);
    else onResult(result);
    lastPassMs = now() - began;
    if (again) {
      again = false;
      return run();
    }
    if (timer === null && !queued) {
      busy = false;
      onSettled();
      while (waiters.length) waiters.shift()();
    }
    return undefined;
  }

  function settled() {
    if (!busy) return Promise.resolve();
    return new Promise((resolve) => waiters.push(resolve));
  }

  return { schedule, run, settled, get busy() { return busy; } };
}
