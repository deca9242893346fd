// The program's files: opening, saving, exporting, and the draft that the
// browser keeps of unsaved text. They change the document in the state
// and read the text from the editor.
import { convert } from 'trajecta-engine';
import { openProgram, saveProgram } from './program.js';
import { outputName } from './names.js';
import { loadDraft, saveDraft, dropDraft } from './storage.js';
import { t } from './texts.js';

// `editor`: the program's editor; `passes`: the live passes; `status(text,
// error)`: the page's status line; `options(formats)`: the conversion's
// options by the settings.
export function createFiles($, store, { editor, passes, status, options }) {
  // A new text in the editor, with nothing changed.
  function load(text, name, crlf, bytes = saveProgram(text, crlf, 0x3f)) {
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
    dropDraft();
    await passes.run();
    await passes.settled();
  }

  async function openFile(file) {
    await open(new Uint8Array(await file.arrayBuffer()), file.name);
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
    try {
      if (window.showSaveFilePicker) {
        if (!fileHandle) fileHandle = await window.showSaveFilePicker({ suggestedName: name });
        const writable = await fileHandle.createWritable();
        await writable.write(bytes);
        await writable.close();
        if (fileHandle.name) name = fileHandle.name;
      } else {
        download(bytes, name);
      }
    } catch (e) {
      if (e.name !== 'AbortError') status(e.message, true);
      return false;
    }
    store.update({ document: { name, fileHandle, dirty: false } });
    dropDraft();
    status(t.saved(name));
    return true;
  }

  async function exportAs(format) {
    const bytes = program();
    const input = bytes instanceof Uint8Array ? bytes : store.state.document.bytes;
    const { name } = store.state.document;
    try {
      const result = await convert(input, options([format]));
      const file = outputName(name, format);
      download(result[format], file);
      status(t.saved(file));
    } catch (e) {
      status(e.message, true);
    }
  }

  let draftTimer = null;
  // The unsaved text kept in the browser once the typing pauses.
  function keepDraft() {
    clearTimeout(draftTimer);
    // A large program's draft, a copy of all of it, less often.
    draftTimer = setTimeout(() => {
      const { dirty, name, crlf } = store.state.document;
      if (dirty && !saveDraft({ name, crlf, text: editor.text() })) status(t.noDraft, true);
    }, Math.max(300, editor.view.state.doc.length / 10000));
  }

  function offerDraft() {
    const draft = loadDraft();
    if (!draft) return;
    $('draft-text').textContent = t.draftFound(draft.name, new Date(draft.time).toLocaleString('ru-RU'));
    $('draft').hidden = false;
    $('draft-restore').onclick = () => {
      $('draft').hidden = true;
      load(draft.text, draft.name, !!draft.crlf);
      store.update({ document: { dirty: true } });
      passes.schedule();
    };
    $('draft-discard').onclick = () => {
      $('draft').hidden = true;
      dropDraft();
    };
  }

  return { load, open, openFile, program, save, exportAs, keepDraft, offerDraft };
}
