// What the page keeps in the browser for its next opening: the settings,
// and the unsaved text of the program being edited (the draft). Storage
// that is full or refused loses the draft, never the page.

import { cutDefaults, readCut } from './cut_settings.js';

const SETTINGS = 'trajecta-studio.settings';

export const defaults = { start: '0,0,0', colourByTool: false, edition: 2, speed: 50, cut: cutDefaults };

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
      speed: Number.isFinite(kept.speed) && kept.speed > 0 ? kept.speed : defaults.speed,
      cut: readCut(kept.cut),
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

// Drafts are kept per program, by its name and the tab's own slot (kept in
// the tab's session, so that a reload finds its own and two tabs never
// write over each other's).
const DRAFT = 'trajecta-studio.draft/';
const SLOT = 'trajecta-studio.slot';

function tabSlot() {
  try {
    let slot = window.sessionStorage.getItem(SLOT);
    if (!slot) {
      slot = Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
      window.sessionStorage.setItem(SLOT, slot);
    }
    return slot;
  } catch {
    return 'tab';
  }
}

// Where the draft of program `name` of this tab is kept.
export function draftKey(name) {
  return `${DRAFT}${tabSlot()}/${name}`;
}

function readDraft(key) {
  try {
    const draft = JSON.parse(store()?.getItem(key) || 'null');
    return draft && typeof draft.text === 'string' ? { ...draft, key } : null;
  } catch {
    return null;
  }
}

// The draft to offer: the latest of this tab's, else the latest of any
// (a tab closed with the browser leaves its own); { key, name, crlf,
// text, time } or null.
export function loadDraft() {
  const s = store();
  if (!s) return null;
  const own = `${DRAFT}${tabSlot()}/`;
  let best = null;
  for (let k = 0; k < s.length; ++k) {
    const key = s.key(k);
    if (!key?.startsWith(DRAFT)) continue;
    const draft = readDraft(key);
    if (!draft) continue;
    const rank = [key.startsWith(own) ? 1 : 0, draft.time || 0];
    if (!best || rank[0] > best.rank[0] || (rank[0] === best.rank[0] && rank[1] > best.rank[1])) best = { draft, rank };
  }
  return best ? best.draft : null;
}

// Whether the draft { name, crlf, text } was kept.
export function saveDraft(draft) {
  try {
    store()?.setItem(draftKey(draft.name), JSON.stringify({ ...draft, time: Date.now() }));
    return true;
  } catch {
    return false;
  }
}

// Drops the draft kept under `key` (draftKey of a name).
export function dropDraft(key) {
  try {
    store()?.removeItem(key);
  } catch { /* nothing kept */ }
}
