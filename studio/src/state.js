// The studio's state in one place, apart from what shows it: the document
// (its name, line ends, bytes, whether changed, its file), the settings,
// the last conversion's result and the interface's own (the layers hidden,
// the cursor's place and block, the slider's block). Changed only through
// update(), which tells every part that listens what changed.

// The sections replaced whole; the others are merged key by key.
const WHOLE = new Set(['result']);

export function createStore(initial) {
  let state = initial;
  const listeners = [];
  return {
    get state() {
      return state;
    },
    // `listener(state, changed)` after every update; `changed` holds the
    // sections that changed and each changed key as "section.key".
    listen(listener) {
      listeners.push(listener);
    },
    // `changes`: { section: value } for a whole section, { section: { key:
    // value } } for the others. Listeners are told only of what is new.
    update(changes) {
      const changed = new Set();
      const next = { ...state };
      for (const [section, value] of Object.entries(changes)) {
        if (WHOLE.has(section)) {
          if (next[section] !== value) changed.add(section);
          next[section] = value;
          continue;
        }
        const merged = { ...next[section] };
        for (const [key, v] of Object.entries(value)) {
          if (merged[key] === v) continue;
          merged[key] = v;
          changed.add(section).add(`${section}.${key}`);
        }
        next[section] = merged;
      }
      if (!changed.size) return;
      state = next;
      for (const listener of listeners) listener(state, changed);
    },
  };
}
