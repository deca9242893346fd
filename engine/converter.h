// The record of one conversion of a control program into the records of
// its drawing.
#pragma once

#include "engine/block_stream.h"
#include "engine/block_words.h"
#include "engine/notes.h"
#include "engine/edition_rules.h"
#include "engine/point.h"
#include "engine/record_stream.h"
#include "platform/text_io.h"

namespace trajecta {

// The outcome of one block step; every code but kDealtWith has a console
// message, written by reportResult.
enum ResultCode : int {
  kDealtWith = 0,
  kFullCircle = -1,
  kArcInXz = -2,
  kArcInYz = -3,
};

// Room for the drawing script's name: the naming rule forms at most 17
// characters (a 14-character stem and "lsp"), each of up to 4 bytes in UTF-8.
constexpr int kOutputNameSize = 17 * 4 + 1;

// How one conversion is set up: the front end fills it in one place and
// builds the Converter from it. The input, the console and the writers are
// only lent, for the conversion's run.
struct ConverterSetup {
  // The control program.
  TextInput* input = nullptr;
  // Where the cutter centre starts.
  StartPoint start{};
  // A layer and colour of its own for every tool change: T words are read.
  bool colourByTool = false;
  // How this edition differs from the other.
  const EditionRules* rules = &kSecondEdition;
  // Where the converter's own messages go (the editions' console), and the
  // script's name that they give (copied, at most kOutputNameSize - 1
  // bytes of it); no messages without a console.
  ByteSink* console = nullptr;
  const char* scriptName = "";
  // The writers of the drawing, in the order they take each batch; null
  // places are none.
  RecordWriter* writers[RecordStream::kMaxWriters] = {};
  // Whether the notes, the blocks' places and the moves the drawing leaves
  // out go with the records (engine/notes.h); the editions never ask. The
  // places only with the notes.
  bool findNotes = false;
  bool findPlaces = false;
  // Whether every block's move goes with the records too, as the tool
  // makes it (engine/moves.h), with the notes only; the editions never
  // ask. With it, whether every move's block has its place noted after it
  // (kMovePlace), not only a tool change's, a dwell's and a G0 block's.
  bool findMoves = false;
  bool findMovePlaces = false;
  // The threads of the two streams, -1 for each stream's own choice, and
  // the sizes of their ring and batches, 0 for each stream's own (smaller
  // batches only for tests that want many of a small program).
  int workers = -1;       // RecordStream::workers
  int finders = -1;       // BlockStream::finders
  int slots = 0;          // RecordStream::slots
  int batchBlocks = 0;    // BlockStream::batchBlocks
  int batchRecords = 0;   // RecordStream::batchRecords
};

// The running state of a conversion: where the reader stands, what the
// last block set, and the script's open commands.
struct ConverterState {
  // The block being converted, as read, for the console messages.
  const char* reportText = "";
  bool chainBroken = false;
  bool firstMove = true;
  bool reopenAfterArc = false;
  Point3 current;
  Point3 previous;
  double unitScale = 0.01;
  double arcI = 0;
  double arcJ = 0;
  Point3 lastStep;
  int gNumber = 0;
  // Axes without a word in the block; the dwell's G4 (4) seen in it.
  bool xMissing = false;
  bool yMissing = false;
  bool zMissing = false;
  int dwellSeen = 0;
  int mode = kStraight;
  int toolWord = 0;
  int pendingTool = 0;
  int plane = kPlaneXy;
  int blockNumber = 0;
  float rawX = 0;
  float rawY = 0;
  float rawZ = 0;
  float rawI = 0;
  float rawJ = 0;
  int toolLayerCounters[101];
  // A LINE command of the script is open and not yet closed.
  bool lineOpen = false;
  // While notes are looked for: the reader's position before the block.
  Point3 blockStart;
};

// One conversion of a control program into the records of its drawing,
// run once.
class Converter : private ConverterState {
 public:
  explicit Converter(const ConverterSetup& setup = {});
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole conversion: reads, interprets and draws every block between
  // the script's frame; every writer has written all its drawing when it
  // returns. A program of more than one batch of blocks is read, and its
  // drawing written, by threads of the two streams; the drawing is the
  // same.
  // REQUIRES: an input in the setup; called once.
  void run();

  // Reads the words of one block into the running state, as the run loop
  // takes a block, and cuts `text` short at its first G.
  void parseBlock(char* text);

  // The running state, as the blocks so far have left it.
  const ConverterState& state() const { return *this; }
  // The blocks read so far.
  long long blocksRead() const { return blocksRead_; }
  // The records noted so far, the moves left out of the drawing among them.
  long long recordsNoted() const { return records_.noted(); }
  // The moves left out of the drawing noted (records of their own).
  long long leftOutMoves() const { return leftOutMoves_; }
  // The records of the tool's moves noted (kMove and kMovePlace).
  long long moveRecords() const { return moveRecords_; }

 private:
  // Puts the start point into current and previous and notes the prologue.
  void startScript();
  // Reads, interprets and draws every block, then notes the epilogue.
  void convertBlocks();
  // Takes the words that readWords found into the record, the G words
  // last, in their order.
  // REQUIRES: xMissing, yMissing, zMissing and dwellSeen are clear.
  void takeWords(const BlockWords& words, const int* gNumbers);
  // Decides what the parsed block draws and draws it; gives kDealtWith,
  // kArcInXz or kArcInYz (a full circle it reports itself).
  int processBlock();
  // Writes the console message of `code`; nothing for kDealtWith or an
  // unknown code.
  void reportResult(int code);

  // The frame of the drawing script.
  void writePrologue();
  void writeEpilogue();
  // The running LINE command of straight moves.
  void writeStraightMove();
  void openFirstChain();
  // One ARC command for the block; kFullCircle when it would be a full
  // circle and nothing is drawn, else kDealtWith.
  int writeArc();
  // The layer and colour records of the pending tool change.
  void writeToolChange();
  // Takes the word of one axis into its raw value, step and position.
  void readAxis(float value, float& raw, double& step, double& position);
  // Acts on the G number just read.
  void actOnG();
  // Writes the chain-close record and notes the LINE command as closed.
  void closeLine();
  // Notes a LINE command as opened, closing a running one first where the
  // rules keep LINE commands balanced. Called before every opening record.
  void beginLine();
  // Console text.
  void say(const char* text);
  // A file name on the console, shown as a name, not as text.
  void sayName(const char* name);
  // Interprets the blocks of every batch; with kNotes, notes them too,
  // and with kMoves the tool's moves.
  template <bool kNotes, bool kMoves>
  void convertBatches();
  // What the block just read does to the tool, before it is interpreted.
  struct ToolStep {
    bool moves = false;
    bool arc = false;
    int kinds = 0;
    double radius = 0;
  };
  ToolStep readToolStep(const BlockWords& words, const int* gNumbers);
  // Notes the tool's move of block `k` of `batch`, just interpreted.
  void noteMove(const ToolStep& step, const BlockStream::Batch& batch, int k);
  // Notes the move of the block being interpreted as left out of the
  // drawing, and, for a tool change or a dwell, says so with a note.
  void leaveOut(bool said, NoteKind kind);
  // Hands on the notes of block `k` of `batch`, just interpreted, and
  // its place.
  void noteBlock(const BlockStream::Batch& batch, int k);

  // The setup's.
  TextInput* input_;
  StartPoint start_;
  const EditionRules* rules_;
  ByteSink* console_;
  char scriptName_[kOutputNameSize] = {};
  bool colourByTool_;
  bool findNotes_;
  bool findPlaces_;
  bool findMoves_;
  bool findMovePlaces_;

  // The blocks read ahead from the input.
  BlockStream blocks_;
  // The records on their way to the writers.
  RecordStream records_;
  long long blocksRead_ = 0;
  long long leftOutMoves_ = 0;
  long long moveRecords_ = 0;

  // While notes are looked for: an N word read so far; the note that the
  // block's interpretation gives, if any.
  bool numbered_ = false;
  bool blockSaid_ = false;
  NoteKind blockNote_ = NoteKind::kToolChangeMove;
  // While moves are noted: the T word read and not yet taken effect (0
  // for none), and the tool in force.
  int movePending_ = 0;
  int moveTool_ = 0;
};

}  // namespace trajecta
