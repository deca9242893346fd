// The program's editor: CodeMirror with line numbers, undo and redo, search
// and replace, the reader's words coloured and what it passes over dim, the
// control characters in caret notation, the cursor's block lit and the
// reader's notes marked where they stand (their text on hover), and in
// the compare mode the blocks that differ marked in a gutter of their own.
import { EditorState, StateEffect, StateField, Compartment, RangeSet, RangeSetBuilder } from '@codemirror/state';
import {
  EditorView, ViewPlugin, Decoration, WidgetType, keymap, lineNumbers, highlightSpecialChars, drawSelection,
  highlightActiveLineGutter, hoverTooltip, gutter, GutterMarker,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { search, searchKeymap, highlightSelectionMatches, openSearchPanel } from '@codemirror/search';
import { lineWords } from './words.js';
import { caret } from './cp866.js';
import { phrases, t } from './texts.js';

const cutNote = (count) => t.cutLine(count);

const dim = Decoration.mark({ class: 'cm-dim' });
const wordMarks = {};
for (const letter of 'NXYZIJTG') wordMarks[letter] = Decoration.mark({ class: 'cm-w cm-w' + letter });

// Where the program ends: the first Ctrl+Z, or -1.
const endOfProgram = StateField.define({
  create: (state) => firstCtrlZ(state.doc),
  update(value, tr) {
    if (!tr.docChanged) return value;
    let again = false;
    tr.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
      if ((value >= 0 && fromA <= value) || inserted.toString().includes('\x1a')) again = true;
    });
    return again ? firstCtrlZ(tr.newDoc) : tr.changes.mapPos(value);
  },
});

function firstCtrlZ(doc) {
  let at = 0;
  for (const iter = doc.iter(); !iter.next().done;) {
    const k = iter.value.indexOf('\x1a');
    if (k >= 0) return at + k;
    at += iter.value.length;
  }
  return -1;
}

const readTools = new Compartment();

// Lines longer than this are shown cut, with a note of how much is left
// out: laying out, colouring and marking a line of megabytes took seconds
// a key. (A block of the program is 97 characters at most.)
export const LONG_LINE = 2000;

class CutWidget extends WidgetType {
  constructor(count) {
    super();
    this.count = count;
  }
  eq(other) {
    return other.count === this.count;
  }
  toDOM() {
    const span = document.createElement('span');
    span.className = 'cm-cut';
    span.textContent = cutNote(this.count);
    return span;
  }
}

// The long lines in sight cut at LONG_LINE characters.
const cutLines = ViewPlugin.fromClass(class {
  constructor(view) {
    this.decorations = this.build(view);
  }
  update(update) {
    if (update.docChanged || update.viewportChanged) this.decorations = this.build(update.view);
  }
  build(view) {
    const builder = new RangeSetBuilder();
    let last = -1;
    for (const { from, to } of view.visibleRanges) {
      for (let pos = from; pos <= to;) {
        const line = view.state.doc.lineAt(pos);
        if (line.length > LONG_LINE && line.from > last) {
          builder.add(line.from + LONG_LINE, line.to,
            Decoration.replace({ widget: new CutWidget(line.length - LONG_LINE) }));
          last = line.from;
        }
        pos = line.to + 1;
      }
    }
    return builder.finish();
  }
}, { decorations: (plugin) => plugin.decorations });

function wordsPlugin(tool) {
  return ViewPlugin.fromClass(class {
    constructor(view) {
      this.decorations = this.build(view);
    }
    update(update) {
      if (update.docChanged || update.viewportChanged) this.decorations = this.build(update.view);
    }
    build(view) {
      const builder = new RangeSetBuilder();
      const end = view.state.field(endOfProgram);
      for (const { from, to } of view.visibleRanges) {
        for (let pos = from; pos <= to;) {
          const line = view.state.doc.lineAt(pos);
          // Only what is shown of a long line (cutLines).
          const shown = Math.min(line.to, line.from + LONG_LINE);
          const text = view.state.doc.sliceString(line.from, shown);
          if (end >= 0 && shown > end) {
            const at = Math.max(line.from, end);
            if (at > line.from) this.colour(builder, line.from, text.slice(0, at - line.from));
            if (shown > at) builder.add(at, shown, dim);
          } else {
            this.colour(builder, line.from, text);
          }
          pos = line.to + 1;
        }
      }
      return builder.finish();
    }
    colour(builder, start, text) {
      let at = 0;
      for (const [from, to, letter] of lineWords(text, { tool })) {
        if (from > at) builder.add(start + at, start + from, dim);
        builder.add(start + from, start + to, wordMarks[letter]);
        at = to;
      }
      if (text.length > at) builder.add(start + at, start + text.length, dim);
    }
  }, { decorations: (plugin) => plugin.decorations });
}

// Decorations that follow the edits, set anew by `effect` as
// `build(value, state)` makes them.
function decorationsSetBy(effect, build) {
  return StateField.define({
    create: () => Decoration.none,
    update(value, tr) {
      value = value.map(tr.changes);
      for (const e of tr.effects) if (e.is(effect)) value = build(e.value, tr.state);
      return value;
    },
    provide: (field) => EditorView.decorations.from(field),
  });
}

// The reader's notes: [{ from, to, text }] in the document's positions.
// Each note's mark carries its text, for the tooltip; the marks are the
// same objects as long as they follow the edits.
export const setNotes = StateEffect.define();
const noteTextOf = new WeakMap();
function noteMark(n) {
  const mark = Decoration.mark({ class: 'cm-note' });
  noteTextOf.set(mark, n.text);
  return mark.range(n.from, n.to);
}
const notesField = decorationsSetBy(setNotes, (notes) => Decoration.set(notes.map(noteMark), true));

// A note's text over it while the pointer rests there.
const noteTooltip = hoverTooltip((view, pos) => {
  const found = [];
  view.state.field(notesField).between(pos, pos, (from, to, mark) => {
    found.push({ from, to, text: noteTextOf.get(mark) });
  });
  if (!found.length) return null;
  return {
    pos: found[0].from,
    end: found[0].to,
    above: true,
    create() {
      const dom = document.createElement('div');
      dom.className = 'cm-note-text';
      dom.textContent = found.map((n) => n.text).join('\n');
      return { dom };
    },
  };
}, { hoverTime: 150 });

// The lines of the cursor's block: [firstLine, lastLine] or null.
export const setLit = StateEffect.define();
const litLine = Decoration.line({ class: 'cm-lit' });
const litField = decorationsSetBy(setLit, (lines, state) => {
  if (!lines) return Decoration.none;
  const marks = [];
  for (let n = lines[0]; n <= lines[1] && n <= state.doc.lines; ++n) marks.push(litLine.range(state.doc.line(n).from));
  return Decoration.set(marks);
});

// The compare mode's marks: [{ line, kind }] (kind "changed", "added"
// or "removed": a block removed before the line), in a gutter beside the
// line numbers; none when the mode is off.
export const setChanged = StateEffect.define();
class ChangeMarker extends GutterMarker {
  constructor(kind) {
    super();
    this.kind = kind;
  }
  eq(other) {
    return other.kind === this.kind;
  }
  toDOM() {
    const mark = document.createElement('span');
    mark.className = 'cm-change-' + this.kind;
    mark.textContent = { changed: '~', added: '+', removed: '−' }[this.kind] ?? '~';
    return mark;
  }
}
const changeMarkers = { changed: new ChangeMarker('changed'), added: new ChangeMarker('added'),
  removed: new ChangeMarker('removed') };
const changesField = StateField.define({
  create: () => RangeSet.empty,
  update(value, tr) {
    value = value.map(tr.changes);
    for (const e of tr.effects) {
      if (!e.is(setChanged)) continue;
      const marks = [];
      for (const { line, kind } of e.value) {
        if (line >= 1 && line <= tr.state.doc.lines) marks.push(changeMarkers[kind].range(tr.state.doc.line(line).from));
      }
      value = RangeSet.of(marks, true);
    }
    return value;
  },
});
const changesGutter = gutter({ class: 'cm-changes', markers: (view) => view.state.field(changesField) });

function caretChar(code) {
  const span = document.createElement('span');
  span.className = 'cm-caret';
  span.textContent = caret(code);
  span.title = 'U+' + code.toString(16).padStart(4, '0');
  return span;
}

// The editor in `parent`. `onChange()` after every edit, `onCursor(line,
// column)` when the cursor moves, `keys` more key bindings.
export function createEditor(parent, { onChange, onCursor, keys = [], tool = true }) {
  const extensions = () => [
    EditorState.lineSeparator.of('\n'),
    EditorState.phrases.of(phrases),
    // Pasted text's CR LF line ends become the program's own (as opened).
    EditorView.clipboardInputFilter.of((text) => text.replaceAll('\r\n', '\n')),
    lineNumbers(),
    changesField,
    changesGutter,
    EditorView.lineWrapping,
    highlightActiveLineGutter(),
    history(),
    drawSelection(),
    highlightSpecialChars({ render: caretChar, addSpecialChars: /\x7f/ }),
    search({ top: true }),
    highlightSelectionMatches(),
    endOfProgram,
    readTools.of(wordsPlugin(tool)),
    cutLines,
    notesField,
    noteTooltip,
    litField,
    keymap.of([...keys, ...defaultKeymap, ...historyKeymap, ...searchKeymap, indentWithTab]),
    EditorView.updateListener.of((update) => {
      if (update.docChanged) onChange(update);
      if (update.docChanged || update.selectionSet) {
        const head = update.state.selection.main.head;
        const line = update.state.doc.lineAt(head);
        onCursor(line.number, head - line.from);
      }
    }),
  ];
  const view = new EditorView({ parent, state: EditorState.create({ doc: '', extensions: extensions() }) });
  return {
    view,
    // Whether T words are read (colours by tool).
    setTool(on) {
      tool = on;
      view.dispatch({ effects: readTools.reconfigure(wordsPlugin(on)) });
    },
    // A new text, with no history behind it.
    replace(text) {
      view.setState(EditorState.create({ doc: text, extensions: extensions() }));
    },
    text: () => view.state.doc.toString(),
    // The search and replace panel open, wherever the focus was.
    find: () => openSearchPanel(view),
    // Document position of a place of the program (line from 1, column from 0).
    position(line, column) {
      const doc = view.state.doc;
      const l = doc.line(Math.max(1, Math.min(line, doc.lines)));
      return Math.min(l.from + column, l.to);
    },
    goTo(line, column) {
      const pos = this.position(line, column);
      view.dispatch({ selection: { anchor: pos }, scrollIntoView: true });
      view.focus();
    },
  };
}
