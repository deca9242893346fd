// The tool's moves as the engine notes them for the cut: every block that
// moves, from the reader's position before it to the one after it, with
// the tool of the T word in force, colours by tool or not.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/converter.h"
#include "engine/moves.h"
#include "bench/program_generator.h"
#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

class MoveCollector : public RecordWriter {
 public:
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    turn.wait();
    for (int k = 0; k < batch.count; ++k) {
      const Record& r = batch.records[k];
      if (r.kind == RecordKind::kMove) moves.push_back(toolMoveOf(r));
      if (r.kind == RecordKind::kMovePlace) places.push_back(movePlaceOf(r));
    }
  }
  std::vector<ToolMove> moves;
  std::vector<MovePlace> places;
};

struct Moved {
  std::string script;
  std::string console;
  std::vector<ToolMove> moves;
  std::vector<MovePlace> places;
};

Moved convertMoving(std::string_view program, int colourByTool, bool everyPlace = false, int batchRecords = 0) {
  MemorySource source(program);
  TextInput input(source);
  MemorySink script, console;
  TextOutput output(script);
  lsp::ScriptWriter writer(output, kSecondEdition);
  MoveCollector collector;
  Converter converter({.input = &input,
                       .colourByTool = colourByTool != 0,
                       .console = &console,
                       .scriptName = "PROG.lsp",
                       .writers = {&writer, &collector},
                       .findNotes = true,
                       .findMoves = true,
                       .findMovePlaces = everyPlace,
                       .batchRecords = batchRecords});
  converter.run();
  output.flush();
  return {script.bytes, console.bytes, collector.moves, collector.places};
}

std::string describe(const std::vector<ToolMove>& moves) {
  std::string all;
  char text[200];
  for (const ToolMove& m : moves) {
    std::snprintf(text, sizeof text, "N%lld T%d %d %.2f,%.2f,%.2f>%.2f,%.2f,%.2f", m.block, m.tool, m.kinds,
                  m.from.x, m.from.y, m.from.z, m.to.x, m.to.y, m.to.z);
    all += text;
    if (m.arc) {
      std::snprintf(text, sizeof text, " %s@%.3f,%.3f r%.3f", m.clockwise ? "cw" : "ccw", m.centreX, m.centreY,
                    m.radius);
      all += text;
    }
    all += "\n";
  }
  return all;
}

struct MoveCase {
  const char* program;
  const char* moves;  // describe()'s, with colours by tool and without
};

const MoveCase kMoveCases[] = {
    // Straight moves; a block without X, Y or Z moves nothing.
    {"N1 X1000\nN2 F100\nN3 Y-500 Z-100\n",
     "N1 T0 0 0.00,0.00,0.00>10.00,0.00,0.00\nN3 T0 0 10.00,0.00,0.00>10.00,-5.00,-1.00\n"},
    // A tool change's own move, by the new tool; a T word in a block that
    // does not move waits for the next one that moves and is no dwell.
    {"N1 X100\nN2 T3\nN3 G4 X50 Y100\nN4 X200\nN5 X300\n",
     "N1 T0 0 0.00,0.00,0.00>1.00,0.00,0.00\nN3 T0 2 1.00,0.00,0.00>1.00,1.00,0.00\n"
     "N4 T3 1 1.00,1.00,0.00>3.00,1.00,0.00\nN5 T3 0 3.00,1.00,0.00>6.00,1.00,0.00\n"},
    // A T0 takes back the T word waiting, as the reader has it.
    {"N1 T5\nN2 T0\nN3 X100\nN4 T7 X200\n",
     "N3 T0 0 0.00,0.00,0.00>1.00,0.00,0.00\nN4 T7 1 1.00,0.00,0.00>3.00,0.00,0.00\n"},
    // A dwell's X moves nothing; its Y and Z move.
    {"N1 G4 X300\nN2 G4 Z-200\n", "N2 T0 2 0.00,0.00,0.00>0.00,0.00,-2.00\n"},
    // Arcs: the shorter way, the centre on the left of the chord for G3
    // and on its right for G2; a half circle about the chord's middle.
    {"N1 G3 X1000 Y1000 I1000\nN2 G2 X1000 Y-1000 J-1000\nN3 G3 X-2000 I-1000\n",
     "N1 T0 0 0.00,0.00,0.00>10.00,10.00,0.00 ccw@0.000,10.000 r10.000\n"
     "N2 T0 0 10.00,10.00,0.00>20.00,0.00,0.00 cw@10.000,0.000 r10.000\n"
     "N3 T0 0 20.00,0.00,0.00>0.00,0.00,0.00 ccw@10.000,0.000 r10.000\n"},
    // No arc the drawing could draw: a full circle, a radius short of the
    // chord, an arc in the XZ plane, a dwell in arc mode: straight.
    {"N1 G2 Z-100 I500\nN2 G2 X1000 I100\nN3 G18 G2 X100 Z100 I50\nN4 G17 G3 X100 I50\nN5 G4 Y10\n",
     "N1 T0 0 0.00,0.00,0.00>0.00,0.00,-1.00\nN2 T0 0 0.00,0.00,-1.00>10.00,0.00,-1.00\n"
     "N3 T0 0 10.00,0.00,-1.00>11.00,0.00,0.00\n"
     "N4 T0 0 11.00,0.00,0.00>12.00,0.00,0.00 ccw@11.500,0.000 r0.500\n"
     "N5 T0 2 12.00,0.00,0.00>12.00,0.10,0.00\n"},
    // A tool-change block in arc mode goes along its arc; a G0 is told.
    {"N1 G3 X1000 I500\nN2 T2 X-1000 I-500\nN3 G0 G1 X500\n",
     "N1 T0 0 0.00,0.00,0.00>10.00,0.00,0.00 ccw@5.000,0.000 r5.000\n"
     "N2 T2 1 10.00,0.00,0.00>0.00,0.00,0.00 ccw@5.000,0.000 r5.000\n"
     "N3 T2 4 0.00,0.00,0.00>5.00,0.00,0.00\n"},
};

TEST(Moves, FollowTheReadersPositionsWithTheToolInForce) {
  for (const MoveCase& c : kMoveCases) {
    for (int colours : {0, 1}) {
      SCOPED_TRACE(std::string(c.program) + (colours ? " colours" : ""));
      EXPECT_EQ(describe(convertMoving(c.program, colours).moves), c.moves);
    }
  }
}

TEST(Moves, KeepToThePositionsWhereTheDrawingLeavesThem) {
  // After a dwell's Y the drawing's arc starts where the path was drawn;
  // the tool's starts where the reader stands.
  Moved m = convertMoving("N1 X1000\nN2 G4 Y1000\nN3 G3 X1000 I500\n", 1);
  EXPECT_EQ(describe(m.moves),
            "N1 T0 0 0.00,0.00,0.00>10.00,0.00,0.00\nN2 T0 2 10.00,0.00,0.00>10.00,10.00,0.00\n"
            "N3 T0 0 10.00,10.00,0.00>20.00,10.00,0.00 ccw@15.000,10.000 r5.000\n");
}

TEST(Moves, PlaceTheBlocksOfToolChangesDwellsAndRapids) {
  Moved m = convertMoving("%\nX1\nN7 T2 X1\nG0 X1\nN8 G4 Y1\n", 1);
  ASSERT_EQ(m.places.size(), 3u);
  EXPECT_EQ(m.places[0].line, 3);
  EXPECT_EQ(m.places[0].size, 8);
  EXPECT_TRUE(m.places[0].numbered);
  EXPECT_EQ(m.places[1].line, 4);
  EXPECT_EQ(m.places[2].line, 5);
  EXPECT_EQ(convertMoving("%\nX1\nN7 T2 X1\nG0 X1\nN8 G4 Y1\n", 1, true).places.size(), 4u);
}

TEST(Moves, ChangeNeitherTheScriptNorTheConsole) {
  for (const MoveCase& c : kMoveCases) {
    for (int colours : {0, 1}) {
      Options o;
      o.colourByTool = colours;
      Moved m = convertMoving(c.program, colours);
      Outcome plain = convert(c.program, o);
      EXPECT_EQ(m.script, plain.script) << c.program;
      EXPECT_EQ(m.console, plain.console) << c.program;
    }
  }
}

TEST(Moves, TheSameInBatchesOfAnySize) {
  std::string program = bench::generateProgram(3000, 5);
  Moved whole = convertMoving(program, 1, true);
  Moved small = convertMoving(program, 1, true, 7);
  EXPECT_EQ(describe(whole.moves), describe(small.moves));
  EXPECT_EQ(whole.places.size(), small.places.size());
  EXPECT_EQ(describe(whole.moves), describe(convertMoving(program, 0, true).moves));
}

}  // namespace
}  // namespace trajecta::testing
