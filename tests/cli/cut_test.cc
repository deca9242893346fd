// trajecta's cut as an operator runs it: the tools, the stock and the
// grid asked for, what it refuses and then writes nothing of, and the
// summary's lines of the cut.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/program_generator.h"
#include "tests/cli/cli.h"

namespace trajecta::cli_test {
namespace {

using e2e::Outcome;
using e2e::TempDir;
using Names = std::vector<std::string>;

// A slot of a flat 10 mm end mill 2 mm deep from the stock's edge, then a
// 6 mm ball end plunged 3 mm at its end by the move of its tool change.
const std::string kSlot = "N1 Z-200\nN2 X2000\nN3 Z200\nN4 T2 Z-500\nN5 Z500\n";
const Names kSlotTools = {"-t", "10,2=6/3", "--stock", "0,-10,-5,30,10,0", "--resolution", "0.1"};

TEST(Cut, OptionsRefusedWriteNothing) {
  const std::string kHint = "\nПодробнее: trajecta --help\n";
  const std::string kBadTools = "trajecta: фрезы - через запятую D, T=D или T=D/R (диаметр и радиус угла в мм): ";
  const std::string kBadStock = "trajecta: заготовка - два противоположных угла X0,Y0,Z0,X1,Y1,Z1 в мм: ";
  const std::string kBadResolution = "trajecta: шаг сетки - число мм не меньше 0.01: ";
  struct Case {
    Names arguments;
    std::string text;    // UTF-8
    std::string quoted;  // what it is about, as typed
  } cases[] = {
      {{"-t", "x", "P.UP"}, kBadTools, "x"},
      {{"-t", "", "P.UP"}, kBadTools, ""},
      {{"-t", "10,", "P.UP"}, kBadTools, "10,"},
      {{"-t", "10,12", "P.UP"}, kBadTools, "10,12"},
      {{"--tools=3=6,3=8", "P.UP"}, kBadTools, "3=6,3=8"},
      {{"-t", "6/3", "P.UP"}, kBadTools, "6/3"},
      {{"-t", "2=6/-1", "P.UP"}, kBadTools, "2=6/-1"},
      {{"-t", "-2=6", "P.UP"}, kBadTools, "-2=6"},
      {{"-t", "10,2=-6", "P.UP"}, "trajecta: диаметр фрезы меньше нуля: ", "10,2=-6"},
      {{"-t", "-10", "P.UP"}, "trajecta: диаметр фрезы меньше нуля: ", "-10"},
      {{"-t", "2=6/3.5", "P.UP"}, "trajecta: радиус угла фрезы больше половины её диаметра: ", "2=6/3.5"},
      {{"-t", "10", "--stock", "0,0,0,10,10", "P.UP"}, kBadStock, "0,0,0,10,10"},
      {{"-t", "10", "--stock", "0,0,0,10,10,0", "P.UP"}, kBadStock, "0,0,0,10,10,0"},
      {{"-t", "10", "--stock=0,0,-1,10,10,0,5", "P.UP"}, kBadStock, "0,0,-1,10,10,0,5"},
      {{"-t", "10", "--stock", "0,0,-1, 10,10,0", "P.UP"}, kBadStock, "0,0,-1, 10,10,0"},
      {{"-t", "10", "--resolution", "0.009", "P.UP"}, kBadResolution, "0.009"},
      {{"-t", "10", "--res", "mm", "P.UP"}, kBadResolution, "mm"},
      {{"-f", "lsp,stl", "P.UP"}, "trajecta: для формата stl нужны фрезы (ключ -t)", ""},
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    for (const Case& c : cases) {
      std::string typed;
      for (const std::string& a : c.arguments) typed += " '" + a + "'";
      SCOPED_TRACE(std::string(locale) + ":" + typed);
      TempDir dir;
      dir.write("P.UP", kSlot);
      Outcome got = trajecta(dir, c.arguments, locale);
      EXPECT_EQ(got.status, 2);
      if (locale == std::string("C")) {
        EXPECT_EQ(got.err, cp866(c.text) + c.quoted + cp866(kHint));
      } else {
        EXPECT_EQ(got.err, c.text + c.quoted + kHint);
      }
      EXPECT_EQ(got.out, "");
      EXPECT_EQ(listing(dir), (Names{"P.UP"}));
    }
  }
}

// A program the tools or the grid cannot cut: status 2, nothing of it
// written; the programs after it are converted.
TEST(Cut, AProgramThatCannotBeCutIsNotWritten) {
  struct Case {
    Names arguments;
    std::string program;  // P.UP's; Q.UP's is cut
    std::string q;
    std::string err;
  } cases[] = {
      {{"-t", "2=6"}, kSlot, "N1 T2 X100\n", "P.UP: не задан диаметр фрезы T0\n"},
      {{"-t", "0=10", "-c"}, kSlot, "N1 X100\n", "P.UP: не задан диаметр фрезы T2\n"},
      {{"-t", "10", "--resolution", "0.01"}, "N1 X100000 Y50000\n", "N1 X100\n",
       "P.UP: сетка заготовки больше 16 миллионов клеток; подойдёт --resolution 0.18\n"},
  };
  for (const Case& c : cases) {
    Names arguments = c.arguments;
    for (const char* name : {"-q", "-f", "lsp,dxf,html,stl", "P.UP", "Q.UP"}) arguments.push_back(name);
    TempDir dir;
    dir.write("P.UP", c.program);
    dir.write("Q.UP", c.q);
    Outcome got = trajecta(dir, arguments);
    EXPECT_EQ(got.status, 2) << got.err;
    EXPECT_EQ(got.err, cp866(c.err));
    EXPECT_EQ(listing(dir), (Names{"P.UP", "Q.UP", "Q.dxf", "Q.html", "Q.lsp", "Q.stl"}));
  }
}

TEST(Cut, TheSummarysLinesOfTheCut) {
  // The volumes as the cells' centres have them: 200 x 10 mm of the slot
  // and half its end's circle, 2 mm deep, 478.6 mm3 in 0.1 mm cells; the
  // ball's half sphere below the slot's floor, 56.5 mm3.
  const std::string cut =
      "  заготовка: X от 0.00 до 30.00, Y от -10.00 до 10.00, Z от -5.00 до 0.00\n"
      "  фреза T0, диаметр 10.00 мм, радиус угла 0.00 мм: снято 0.479 куб. см, глубже всего Z -2.00 в кадре N1\n"
      "  фреза T2, диаметр 6.00 мм, радиус угла 3.00 мм: снято 0.057 куб. см, глубже всего Z -5.00 в кадре N4\n"
      "  снято всего: 0.535 куб. см\n"
      "  замечание: строка 4, кадр N4: ход кадра смены фрезы, которого нет на чертеже, режет заготовку:"
      " снято 0.057 куб. см\n";
  for (const char* colours : {"-e2", "-c"}) {
    SCOPED_TRACE(colours);
    TempDir dir;
    dir.write("P.UP", kSlot);
    Names arguments = kSlotTools;
    arguments.push_back(colours);
    arguments.push_back("P.UP");
    Outcome got = trajecta(dir, arguments, "C.UTF-8");
    EXPECT_EQ(got.status, 0) << got.err;
    std::size_t from = got.out.find("  заготовка"), to = got.out.find("  записан файл");
    ASSERT_NE(from, std::string::npos) << got.out;
    EXPECT_EQ(got.out.substr(from, to - from), cut);
    EXPECT_LT(got.out.find("  габариты"), from);
  }
}

// A tool going below the stock's bottom, and a G0 cutting the stock, each
// once, on its block's line, among the reader's notes; a tool that cuts
// nothing has no block for its lowest Z (its tool change's move starts
// where the tool before it stood).
TEST(Cut, NotesOfWhatTheDrawingCannotShow) {
  TempDir dir;
  dir.write("P.UP", "%\nN1 G0 Z-300\nN2 Z-300\nN3 G4 Y-100 Z-100\nN4 Z-100\nN5 T7 Z1000\nN6 X100\n");
  Outcome got = trajecta(dir, {"-t", "10", "--stock", "-20,-20,-5,20,20,0", "P.UP"}, "C.UTF-8");
  EXPECT_EQ(got.status, 0) << got.err;
  for (const char* line :
       {"  замечание: строка 2, кадр N1: \"G0\": ускоренный ход начерчен как рабочий\n"
        "  замечание: строка 2, кадр N1: кадр с G0 режет заготовку (на чертеже это рабочий ход, на станке он"
        " может быть быстрым): снято 0.236 куб. см\n"
        "  замечание: строка 3, кадр N2: фреза T0 уходит ниже низа заготовки на 1.00 мм\n",
        "  замечание: строка 4, кадр N3: ход по Y или Z кадра выдержки, которого нет на чертеже, режет"
        " заготовку: снято 0.",
        "  фреза T7, диаметр 10.00 мм, радиус угла 0.00 мм: снято 0.000 куб. см, глубже всего Z -8.00\n"})
    EXPECT_NE(got.out.find(line), std::string::npos) << line << "\n" << got.out;
}

// The cut follows the reader's positions, not the drawing: colours by tool
// or not, the same summary of it and the same STL, byte for byte.
TEST(Cut, TheSameCutWithColoursOrWithout) {
  TempDir dir;
  dir.write("GEN.UP", bench::generateProgram(400, 3));
  std::string stl[2], lines[2];
  for (int colours = 0; colours < 2; ++colours) {
    Names arguments = {"-t", "8,3=6/3,5=10/1", "--resolution", "3", "-f", "stl", "GEN.UP"};
    if (colours == 1) arguments.push_back("-c");
    Outcome got = trajecta(dir, arguments, "C.UTF-8");
    ASSERT_EQ(got.status, 0) << got.err;
    stl[colours] = dir.read("GEN.stl");
    std::size_t from = got.out.find("  заготовка"), to = got.out.find("  записан файл");
    ASSERT_NE(from, std::string::npos);
    lines[colours] = got.out.substr(from, to - from);
  }
  EXPECT_GT(stl[0].size(), 84u);
  EXPECT_TRUE(stl[0] == stl[1]);
  // The notes of the reader differ (a T word's slips count only with
  // colours); the cut's lines before them do not.
  EXPECT_EQ(lines[0].substr(0, lines[0].find("  замечание")), lines[1].substr(0, lines[1].find("  замечание")));
}

}  // namespace
}  // namespace trajecta::cli_test
