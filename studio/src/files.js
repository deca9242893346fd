// The program's files: opening, saving, exporting, and the draft that the
// browser keeps of unsaved text. They change the document in the state
// and read the text from the editor.
import { convert } from 'trajecta-engine';
import { openProgram, saveProgram } from './program.js';
import { outputName } from './names.js';
import { loadDraft, saveDraft, dropDraft, draftKey } from './storage.js';
import { t } from './texts.js';

// `editor`: the program's editor; `passes`: the live passes; `status(text,
// error)`: the page's status line; `options(formats)`: the conversion's
// options by the settings.
export function createFiles($, store, { editor, passes, status, options }) {
  let offered = null; // the draft the banner offers

  // The banner gone: its draft no longer applies.
  function withdrawDraft() {
    offered = null;
    $('draft').hidden = true;
  }

  // A new text in the editor, with nothing changed.
  function load(text, name, crlf, bytes = saveProgram(text, crlf, 0x3f)) {
    withdrawDraft();
    const { document: doc } = store.state;
    store.update({
      document: { bytes, name, crlf, dirty: false, fileHandle: null, opened: doc.opened + 1 },
      ui: { step: -1, cursorBlock: -1, cursor: [1, 0], hidden: new Set() },
    });
    editor.replace(text);
  }

  async function open(bytes, name) {
    bytes = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    const { text, crlf } = openProgram(bytes);
    load(text, name, crlf, bytes);
    await passes.run();
    await passes.settled();
  }

  // Whether the text may be replaced: unsaved text only once the user
  // says so (saved first, or discarded).
  async function mayReplace() {
    const { dirty, name } = store.state.document;
    if (!dirty) return true;
    const dialog = $('ask');
    $('ask-text').textContent = t.replaceUnsaved(name);
    dialog.returnValue = 'cancel';
    const answer = await new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true });
      dialog.showModal();
    });
    if (answer === 'save') return save();
    return answer === 'discard';
  }

  // A file the user chose or dropped, opened once the text may go.
  async function openFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (await mayReplace()) await open(bytes, file.name);
  }

  function program() {
    return saveProgram(editor.text(), store.state.document.crlf);
  }

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  async function save() {
    const bytes = program();
    if (!(bytes instanceof Uint8Array)) {
      status(t.notCp866(bytes.character, bytes.line, bytes.column), true);
      editor.goTo(bytes.line, bytes.column - 1);
      return false;
    }
    let { name, fileHandle } = store.state.document;
    const kept = draftKey(name);
    try {
      if (window.showSaveFilePicker) {
        if (!fileHandle) fileHandle = await window.showSaveFilePicker({ suggestedName: name });
        const writable = await fileHandle.createWritable();
        await writable.write(bytes);
        await writable.close();
        if (fileHandle.name) name = fileHandle.name;
      } else {
        // The browser names the file in its downloads, and the program's
        // own file is as it was: the text stays changed, its draft kept.
        download(bytes, name);
        status(t.downloaded(name));
        return true;
      }
    } catch (e) {
      if (e.name !== 'AbortError') status(e.message, true);
      return false;
    }
    store.update({ document: { name, fileHandle, dirty: false } });
    dropDraft(kept);
    status(t.saved(name));
    return true;
  }

  async function exportAs(format) {
    const bytes = program();
    if (!(bytes instanceof Uint8Array)) {
      status(t.exportRefused(bytes.character, bytes.line, bytes.column), true);
      editor.goTo(bytes.line, bytes.column - 1);
      return;
    }
    const { name } = store.state.document;
    try {
      const result = await convert(bytes, options([format]));
      const file = outputName(name, format);
      download(result[format], file);
      status(t.saved(file));
    } catch (e) {
      status(e.message, true);
    }
  }

  let draftTimer = null;
  function writeDraft() {
    clearTimeout(draftTimer);
    draftTimer = null;
    const { dirty, name, crlf } = store.state.document;
    // Typing into the empty editor while a draft is offered never writes
    // over that draft.
    if (!dirty || (offered && offered.key === draftKey(name))) return;
    if (!saveDraft({ name, crlf, text: editor.text() })) status(t.noDraft, true);
  }
  // The unsaved text kept in the browser within a second of the last key
  // (a large program's, a copy of all of it, no sooner than that), and
  // at once when the page hides or goes.
  function keepDraft() {
    clearTimeout(draftTimer);
    draftTimer = setTimeout(writeDraft, Math.min(1000, Math.max(300, editor.view.state.doc.length / 10000)));
  }
  const flush = () => {
    if (draftTimer !== null) writeDraft();
  };
  window.addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });

  function offerDraft() {
    const draft = loadDraft();
    if (!draft) return;
    offered = draft;
    $('draft-text').textContent = t.draftFound(draft.name, new Date(draft.time).toLocaleString('ru-RU'),
      draft.text.length);
    $('draft').hidden = false;
    $('draft-restore').onclick = async () => {
      if (!(await mayReplace())) return;
      load(draft.text, draft.name, !!draft.crlf);
      store.update({ document: { dirty: true } });
      // Kept as this tab's own draft from now on.
      if (saveDraft({ name: draft.name, crlf: !!draft.crlf, text: draft.text }) && draft.key !== draftKey(draft.name)) {
        dropDraft(draft.key);
      }
      passes.schedule();
    };
    $('draft-discard').onclick = () => {
      withdrawDraft();
      dropDraft(draft.key);
    };
  }

  return { load, open, openFile, mayReplace, program, save, exportAs, keepDraft, offerDraft };
}
