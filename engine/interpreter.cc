// The run loop and the decision of what each block draws.
#include <cstring>

#include "engine/converter.h"
#include "engine/records.h"

namespace trajecta {

void Converter::run() {
  startScript();
  convertBlocks();
}

void Converter::startScript() {
  current = {double(start_.x), double(start_.y), double(start_.z)};
  previous = current;
  records_.begin();
  writePrologue();
}

void Converter::convertBlocks() {
  blocks_.findNotes = findNotes_;
  blocks_.begin(*input_);
  numbered_ = false;
  movePending_ = moveTool_ = 0;
  if (findMoves_) {
    convertBatches<true, true>();
  } else if (findNotes_) {
    convertBatches<true, false>();
  } else {
    convertBatches<false, false>();
  }
  blocks_.finish();
  reportText = "";
  writeEpilogue();
  records_.finish();
}

template <bool kNotes, bool kMoves>
void Converter::convertBatches() {
  for (const BlockStream::Batch* batch; (batch = blocks_.next()) != nullptr;) {
    for (int k = 0; k < batch->count; ++k) {
      const BlockWords& words = batch->words[k];
      records_.atBlock(blocksRead_++);
      reportText = batch->text[k];
      if constexpr (kNotes) {
        blockStart = current;
        blockSaid_ = false;
      }
      takeWords(words, batch->gNumbers.get() + words.gFirst);
      [[maybe_unused]] ToolStep step;
      if constexpr (kMoves) step = readToolStep(words, batch->gNumbers.get() + words.gFirst);
      reportResult(processBlock());
      if constexpr (kNotes) {
        numbered_ = numbered_ || (words.read & kNumberWordRead) != 0;
        // Most blocks have no note, and a conversion for a summary no places.
        if (findPlaces_ || blockSaid_ || batch->noteCount[k] != 0) noteBlock(*batch, k);
      }
      if constexpr (kMoves) {
        if (step.moves) noteMove(step, *batch, k);
      }
      xMissing = yMissing = zMissing = false;
      dwellSeen = 0;
    }
  }
}

void Converter::leaveOut(bool said, NoteKind kind) {
  writeLeftOut(records_, blockStart, current, blockNumber);
  ++leftOutMoves_;
  // A move of nothing leaves nothing out worth a word; nor does a tool
  // change's move in Z alone, the way to and from a tool change, where the
  // path does not jump.
  bool across = blockStart.x != current.x || blockStart.y != current.y;
  bool moved = across || blockStart.z != current.z;
  blockSaid_ = said && (kind == NoteKind::kToolChangeMove ? across : moved);
  blockNote_ = kind;
}

namespace {

// Whether `found` is about a T word and nothing else: a T's own word, a
// small t, or a Cyrillic letter that stands for T alone.
bool aboutToolWord(const WordNote& found, const char* text) {
  char letters[2];
  unsigned char at = static_cast<unsigned char>(text[found.column]);
  switch (found.kind) {
    case NoteKind::kSmallLetter: return at == 't';
    case NoteKind::kCyrillicLetter: return cyrillicStandsFor(at, letters) == 1 && letters[0] == 'T';
    case NoteKind::kSpaceAfterAddress:
    case NoteKind::kWordNotRead:
    case NoteKind::kSecondWord:
    case NoteKind::kNumberCutShort:
    case NoteKind::kNoNumber: return at == 'T';
    default: return false;
  }
}

}  // namespace

void Converter::noteBlock(const BlockStream::Batch& batch, int k) {
  const BlockStart& start = batch.starts[k];
  if (findPlaces_) records_.addPlace({.column = start.column, .line = start.line, .position = current});
  int count = batch.noteCount[k];
  if (count == 0 && !blockSaid_) return;
  Note note;
  note.numbered = numbered_;
  note.block = blockNumber;
  note.line = start.line;
  const WordNote* found = batch.notes.get() + batch.noteFirst[k];
  for (int n = 0; n < count; ++n) {
    // Without colours by tool no T word is read: a slip in one changes
    // nothing.
    if (!colourByTool_ && aboutToolWord(found[n], batch.text[k])) continue;
    describe(found[n], batch.text[k], start.column, note);
    records_.addNote(note);
  }
  if (blockSaid_) {
    if (blockNote_ == NoteKind::kToolChangeMove) {
      describeToolChange(blockStart, current, note);
    } else {
      describeDwell(!yMissing, !zMissing, note);
    }
    // The whole block.
    int size = int(std::strlen(batch.text[k]));
    if (size > 0 && batch.text[k][size - 1] == '\n') --size;
    note.column = start.column;
    note.offset = 0;
    note.length = size;
    records_.addNote(note);
  }
}

int Converter::processBlock() {
  if (xMissing && yMissing && zMissing) return kDealtWith;
  if (dwellSeen == 4) {
    dwellSeen = 0;
    if (findNotes_ && (!yMissing || !zMissing)) leaveOut(true, NoteKind::kDwellYZ);
    return kDealtWith;
  }
  if (firstMove && pendingTool == 0) writeDefaultLayer(records_);
  if (pendingTool != 0) {
    writeToolChange();
    if (firstMove) {
      openFirstChain();
      previous = current;
    } else if (findNotes_) {
      leaveOut(true, NoteKind::kToolChangeMove);
    }
    pendingTool = 0;
    return kDealtWith;
  }
  if (mode == kStraight) {
    writeStraightMove();
  } else if (plane == kPlaneXy) {
    int code = writeArc();
    if (findNotes_ && code == kFullCircle) leaveOut(false, NoteKind::kToolChangeMove);
    reportResult(code);
  } else {
    int code = plane == kPlaneXz ? kArcInXz : kArcInYz;
    writeNotDrawn(records_, previous, blockNumber,
                  code == kArcInXz ? NotDrawnReason::kArcInXz : NotDrawnReason::kArcInYz);
    if (findNotes_) leaveOut(false, NoteKind::kToolChangeMove);
    if (!rules_->offPlaneArcEndsAsDrawn) return code;
    reportResult(code);
  }
  previous = current;
  chainBroken = false;
  return kDealtWith;
}

}  // namespace trajecta
