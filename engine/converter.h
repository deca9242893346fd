// The record of one conversion of a control program into its drawing script.
#pragma once

#include "engine/edition_rules.h"
#include "platform/text_io.h"

namespace trajecta {

// A point of the path, in millimetres.
struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The start point as the operator typed it, in millimetres, single precision.
struct StartPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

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

// Room for a line read from the control program with its terminator.
constexpr int kBlockTextSize = 100;
// Room for the drawing script's name: the naming rule forms at most 17
// characters (a 14-character stem and "lsp").
constexpr int kOutputNameSize = 18;

// One conversion. The front end fills in inputFile, outputFile, outputName,
// startPoint and colourByTool (and may choose console and rules), then
// calls run() once. Nothing is allocated; the files are only lent.
class Converter {
 public:
  Converter();
  virtual ~Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole conversion: startScript() then convertBlocks().
  // REQUIRES: the front end's fields filled in, the rest as constructed.
  void run();
  // Puts the start point into current and previous and writes the prologue.
  void startScript();
  // Reads, interprets and draws every block, then writes the epilogue.
  void convertBlocks();

  // Finds the first `letter` in `text`; when digits, signs or points follow
  // it, points *field at them and gives their count, else gives 0 and
  // leaves *field alone. The field is used in place, so no length of it can
  // overrun anything.
  static int extractWord(const char* text, char letter, const char** field);
  // Reads the words of one block into the record and cuts `text` short at
  // its first G.
  // REQUIRES: xMissing, yMissing, zMissing and dwellSeen are 0.
  void parseBlock(char* text);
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
  TextOutput* outputFile = nullptr;
  char outputName[kOutputNameSize] = {};
  char* blockLine = nullptr;
  char* nextLine = nullptr;
  char blockText[kBlockTextSize] = {};
  char reportText[kBlockTextSize] = {};
  char nextText[kBlockTextSize] = {};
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

  // Where the console messages go.
  ByteSink* console = nullptr;
  // How this edition differs from the other.
  const EditionRules* rules = &kSecondEdition;
  // 1 while a LINE command of the script is open and not yet closed.
  int lineOpen = 0;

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
};

}  // namespace trajecta
