// What the page keeps in the browser for its next opening: the settings,
// and the unsaved text of the program being edited (the draft). Storage
// that is full or refused loses the draft, never the page.

const SETTINGS = 'trajecta-studio.settings';
const DRAFT = 'trajecta-studio.draft';

export const defaults = { start: '0,0,0', colourByTool: false, edition: 2 };

function store() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export function loadSettings() {
  try {
    const kept = JSON.parse(store()?.getItem(SETTINGS) || '{}');
    return {
      start: typeof kept.start === 'string' ? kept.start : defaults.start,
      colourByTool: typeof kept.colourByTool === 'boolean' ? kept.colourByTool : defaults.colourByTool,
      edition: kept.edition === 1 ? 1 : 2,
    };
  } catch {
    return { ...defaults };
  }
}

export function saveSettings(settings) {
  try {
    store()?.setItem(SETTINGS, JSON.stringify(settings));
  } catch { /* the settings hold for this opening only */ }
}

// { name, crlf, text, time } or null.
export function loadDraft() {
  try {
    const draft = JSON.parse(store()?.getItem(DRAFT) || 'null');
    return draft && typeof draft.text === 'string' ? draft : null;
  } catch {
    return null;
  }
}

// Whether the draft was kept.
export function saveDraft(draft) {
  try {
    store()?.setItem(DRAFT, JSON.stringify({ ...draft, time: Date.now() }));
    return true;
  } catch {
    return false;
  }
}

export function dropDraft() {
  try {
    store()?.removeItem(DRAFT);
  } catch { /* nothing kept */ }
}
