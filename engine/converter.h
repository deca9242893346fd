// The record of one conversion of a control program into the records of
// its drawing.
#pragma once

#include "engine/block_stream.h"
#include "engine/block_words.h"
#include "engine/edition_rules.h"
#include "engine/point.h"
#include "engine/record_stream.h"
#include "platform/text_io.h"

namespace trajecta {

// Motion modes (`mode`), set by G1, G2 and G3.
enum MotionMode : int { kStraight = 1, kClockwise = 2, kCounterClockwise = 3 };

// Planes for arcs (`plane`), set by G17, G18 and G19.
enum Plane : int { kPlaneXy = 17, kPlaneXz = 18, kPlaneYz = 19 };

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

// One conversion. The front end fills in inputFile, outputName, startPoint
// and colourByTool, adds the writers of the drawing to `records` (and may
// choose console and rules), then calls run() once. The input is only
// lent.
class Converter {
 public:
  Converter();
  virtual ~Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole conversion: startScript() then convertBlocks().
  // REQUIRES: the front end's fields filled in, the rest as constructed.
  void run();
  // Puts the start point into current and previous and notes the prologue.
  void startScript();
  // Reads, interprets and draws every block, then notes the epilogue;
  // every writer has written all its drawing when it returns. A program of
  // more than one batch of blocks is read, and its drawing written, by
  // threads of the two streams below; the drawing is the same.
  // REQUIRES: startScript() called.
  void convertBlocks();

  // Finds the first `letter` in `text`; when digits, signs or points follow
  // it, points *field at them and gives their count, else gives 0 and
  // leaves *field alone. The field is used in place, so no length of it can
  // overrun anything.
  static int extractWord(const char* text, char letter, const char** field);
  // Reads the words of one block into the record and cuts `text` short at
  // its first G: readWords, then takeWords.
  // REQUIRES: xMissing, yMissing, zMissing and dwellSeen are 0.
  void parseBlock(char* text);
  // Finds the words of `text` into `words`, and the numbers of its G words
  // into gNumbers: every G with a number, in the order of the text, up to
  // kMaxGWords of them (the most a line can hold; a longer text's further
  // G words are passed over). It needs nothing of a conversion, so that
  // blocks can be read ahead of it.
  // REQUIRES: gNumbers has room for kMaxGWords numbers.
  static void readWords(const char* text, BlockWords& words, int* gNumbers);
  // readWords, noting in the same pass what it passes over that a
  // programmer would want named (engine/notes.h), up to `room` notes; gives
  // their count. The words found are readWords' own.
  static int readWordsNoting(const char* text, BlockWords& words, int* gNumbers, WordNote* notes, int room);
  // Takes the words that readWords found into the record, the G words
  // last, in their order.
  // REQUIRES: as parseBlock.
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

  TextInput* inputFile = nullptr;
  char outputName[kOutputNameSize] = {};
  char blockText[kBlockTextSize] = {};
  // The block being converted, as read, for the console messages.
  const char* reportText = "";
  int chainBroken = 0;
  int firstMove = 1;
  int reopenAfterArc = 0;
  Point3 current;
  Point3 previous;
  double unitScale = 0.01;
  double arcI = 0;
  double arcJ = 0;
  Point3 lastStep;
  int gNumber = 0;
  int xMissing = 0;
  int yMissing = 0;
  int zMissing = 0;
  int dwellSeen = 0;
  int mode = kStraight;
  int toolWord = 0;
  int pendingTool = 0;
  int colourByTool = 0;
  int plane = kPlaneXy;
  int blockNumber = 0;
  float rawX = 0;
  float rawY = 0;
  float rawZ = 0;
  float rawI = 0;
  float rawJ = 0;
  StartPoint startPoint;
  int toolLayerCounters[101];

  // The blocks read ahead from inputFile.
  BlockStream blocks;
  // The records on their way to the writers.
  RecordStream records;
  // The blocks read so far.
  long long blocksRead = 0;
  // Where the console messages go.
  ByteSink* console = nullptr;
  // How this edition differs from the other.
  const EditionRules* rules = &kSecondEdition;
  // 1 while a LINE command of the script is open and not yet closed.
  int lineOpen = 0;
  // Whether the notes, the blocks' places and the moves the drawing leaves
  // out go with the records (engine/notes.h); the editions never ask.
  // REQUIRES: set before run().
  bool findNotes = false;
  // With findNotes, whether every block's place goes with them too.
  // REQUIRES: set before run().
  bool findPlaces = false;
  // While notes are looked for: the reader's position before the block.
  Point3 blockStart;
  // The moves left out of the drawing noted (records of their own).
  long long leftOutMoves = 0;
  // Whether every block's move goes with the records too, as the tool
  // makes it (engine/moves.h); the editions never ask.
  // REQUIRES: findNotes too; set before run().
  bool findMoves = false;
  // With findMoves, whether every move's block has its place noted after
  // it (kMovePlace), not only a tool change's, a dwell's and a G0 block's.
  // REQUIRES: set before run().
  bool findMovePlaces = false;
  // The records of the tool's moves noted (kMove and kMovePlace).
  long long moveRecords = 0;

 private:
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
