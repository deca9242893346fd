// trajecta --compare run as an operator runs it: its statuses as cmp and
// diff give them, its report in the console's encoding, -q, and the usage
// errors of the comparison.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli.h"

namespace trajecta::cli_test {
namespace {

using e2e::Outcome;
using e2e::TempDir;
using Names = std::vector<std::string>;

const std::string kOld =
    "N1 G1 X1000 Y0\n"
    "N2 X0 Y1000\n"
    "N3 X10000\n"
    "N4 Y-500\n"
    "N5 X-2000 Y-500\n";
// The same renumbered, a comment added: the same path.
const std::string kRenumbered =
    "(plate 7)\nN10 G1 X1000 Y0\nN20 X0 Y1000\nN30 X10000\nN40 Y-500\nN50 X-2000 Y-500\n";
// X10000 mended to X1000: the rest shifted by 90 mm.
const std::string kMended = "N1 G1 X1000 Y0\nN2 X0 Y1000\nN3 X1000\nN4 Y-500\nN5 X-2000 Y-500\n";
// The mend compensated in the next block.
const std::string kCompensated = "N1 G1 X1000 Y0\nN2 X0 Y1000\nN3 X1000\nN4 X9000 Y-500\nN5 X-2000 Y-500\n";

TEST(Compare, StatusesAsCmpGivesThem) {
  struct Case {
    Names arguments;
    int status;
  } cases[] = {
      {{"--compare", "OLD.UP", "OLD.UP"}, 0},
      {{"--compare", "OLD.UP", "RENUMBERED.UP"}, 0},
      {{"--compare", "OLD.UP", "MENDED.UP"}, 1},
      {{"--compare", "OLD.UP", "COMPENSATED.UP"}, 1},
      {{"OLD.UP", "--compare", "-c", "-e1", "-s", "5,5,5", "MENDED.UP"}, 1},
      {{"--compare", "OLD.UP", "MISSING.UP"}, 2},
      {{"--compare", "MISSING.UP", "OLD.UP"}, 2},
      {{"--compare", "OLD.UP", "."}, 2},
      {{"--compare", "OLD.UP"}, 2},
      {{"--compare", "OLD.UP", "MENDED.UP", "RENUMBERED.UP"}, 2},
      {{"--compare", "-f", "dxf", "OLD.UP", "MENDED.UP"}, 2},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& a : c.arguments) typed += " " + a;
    SCOPED_TRACE(typed);
    TempDir dir;
    dir.write("OLD.UP", kOld);
    dir.write("RENUMBERED.UP", kRenumbered);
    dir.write("MENDED.UP", kMended);
    dir.write("COMPENSATED.UP", kCompensated);
    Outcome got = trajecta(dir, c.arguments);
    EXPECT_EQ(got.status, c.status) << got.err;
    EXPECT_EQ(got.err.empty(), c.status != 2);
    // -q says nothing, and keeps the status.
    Names quiet = c.arguments;
    quiet.push_back("-q");
    Outcome hushed = trajecta(dir, quiet);
    EXPECT_EQ(hushed.status, c.status);
    EXPECT_EQ(hushed.out, "");
    // Nothing is written beside the programs.
    EXPECT_EQ(listing(dir), (Names{"COMPENSATED.UP", "MENDED.UP", "OLD.UP", "RENUMBERED.UP"}));
  }
}

TEST(Compare, TheReportInTheConsolesEncoding) {
  struct Case {
    const char* newer;
    std::string report;  // UTF-8
  } cases[] = {
      {"RENUMBERED.UP",
       "OLD.UP: кадров прочитано: 5\n"
       "RENUMBERED.UP: кадров прочитано: 6\n"
       "  различий в кадрах: 0\n"
       "  пути одинаковы\n"},
      {"MENDED.UP",
       "OLD.UP: кадров прочитано: 5\n"
       "MENDED.UP: кадров прочитано: 5\n"
       "  изменён кадр: строка 3, кадр N3: было X10000, стало X1000\n"
       "  различий в кадрах: 1\n"
       "  пути расходятся: строка 3, кадр N3\n"
       "  наибольшее расхождение: 90.00 мм, строка 3, кадр N3\n"
       "  от строки 3, кадр N3, до конца: сдвинут на X-90.00 Y0.00 Z0.00\n"
       "  слой 1 был: линий 5, дуг 0, длина пути 145.62 мм\n"
       "  слой 1 стал: линий 5, дуг 0, длина пути 55.62 мм\n"
       "  всего было: линий 5, дуг 0, длина пути 145.62 мм\n"
       "  всего стало: линий 5, дуг 0, длина пути 55.62 мм\n"
       "  габариты были: X от 0.00 до 110.00, Y от 0.00 до 10.00, Z от 0.00 до 0.00\n"
       "  габариты стали: X от 0.00 до 20.00, Y от 0.00 до 10.00, Z от 0.00 до 0.00\n"},
      {"COMPENSATED.UP",
       "OLD.UP: кадров прочитано: 5\n"
       "COMPENSATED.UP: кадров прочитано: 5\n"
       "  изменён кадр: строка 3, кадр N3: было X10000, стало X1000\n"
       "  изменён кадр: строка 4, кадр N4: добавлено X9000\n"
       "  различий в кадрах: 2\n"
       "  пути расходятся: строка 3, кадр N3\n"
       "  наибольшее расхождение: 90.00 мм, строка 3, кадр N3\n"
       "  строка 4, кадр N4: сходится снова\n"
       "  слой 1 был: линий 5, дуг 0, длина пути 145.62 мм\n"
       "  слой 1 стал: линий 5, дуг 0, длина пути 140.75 мм\n"
       "  всего было: линий 5, дуг 0, длина пути 145.62 мм\n"
       "  всего стало: линий 5, дуг 0, длина пути 140.75 мм\n"},
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.newer);
      TempDir dir;
      dir.write("OLD.UP", kOld);
      dir.write(c.newer, c.newer == std::string("RENUMBERED.UP") ? kRenumbered
                         : c.newer == std::string("MENDED.UP")   ? kMended
                                                                 : kCompensated);
      Outcome got = trajecta(dir, {"--compare", "OLD.UP", c.newer}, locale);
      EXPECT_EQ(got.out, locale == std::string("C") ? cp866(c.report) : c.report);
      EXPECT_EQ(got.err, "");
    }
  }
}

// Twenty differences of blocks, then their count.
TEST(Compare, TwentyDifferencesThenTheirCount) {
  std::string older, newer;
  for (int k = 1; k <= 30; ++k) {
    older += "N" + std::to_string(k) + " X" + std::to_string(k) + "\n";
    newer += "N" + std::to_string(k) + " X" + std::to_string(k % 2 == 0 ? k : k + 1000) + "\n";
  }
  TempDir dir;
  dir.write("A.UP", older);
  dir.write("B.UP", newer);
  Outcome got = trajecta(dir, {"--compare", "A.UP", "B.UP"}, "C.UTF-8");
  EXPECT_EQ(got.status, 1);
  std::size_t changed = 0;
  for (std::size_t at = 0; (at = got.out.find("  изменён кадр: ", at)) != std::string::npos; ++at) ++changed;
  EXPECT_EQ(changed, 15u);
  EXPECT_NE(got.out.find("  различий в кадрах: 15\n"), std::string::npos);
  std::string many;
  for (int k = 1; k <= 30; ++k) many += "N" + std::to_string(k) + " X" + std::to_string(k + 1000) + "\n";
  dir.write("C.UP", many);
  got = trajecta(dir, {"--compare", "A.UP", "C.UP"}, "C.UTF-8");
  changed = 0;
  for (std::size_t at = 0; (at = got.out.find("  изменён кадр: ", at)) != std::string::npos; ++at) ++changed;
  EXPECT_EQ(changed, 20u);
  EXPECT_NE(got.out.find("  различий в кадрах: 30\n"), std::string::npos);
}

// The page beside the report: named by -o, or the newer's name with
// .compare.html in -d; the report says it is written, -q keeps quiet.
TEST(Compare, ThePage) {
  TempDir dir;
  dir.write("OLD.UP", kOld);
  dir.write("MENDED.UP", kMended);
  Outcome got = trajecta(dir, {"--compare", "-f", "html", "-o", "page.html", "OLD.UP", "MENDED.UP"}, "C.UTF-8");
  EXPECT_EQ(got.status, 1);
  EXPECT_NE(got.out.find("  записан файл page.html\n"), std::string::npos);
  std::string page = dir.read("page.html");
  EXPECT_NE(page.find("<path class=\"old\""), std::string::npos);
  EXPECT_NE(page.find("<path class=\"new\""), std::string::npos);
  got = trajecta(dir, {"-q", "--compare", "-f", "html", "-d", "out", "OLD.UP", "MENDED.UP"});
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(listing(dir), (Names{"MENDED.UP", "OLD.UP", "out/", "out/MENDED.compare.html", "page.html"}));
  // Never over a version.
  got = trajecta(dir, {"--compare", "-f", "html", "-o", "OLD.UP", "OLD.UP", "MENDED.UP"}, "C.UTF-8");
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.err, "OLD.UP: это файл самой программы, он оставлен как есть\n");
  EXPECT_EQ(dir.read("OLD.UP"), kOld);
}

TEST(Compare, UsageErrors) {
  const std::string kHint = "\nПодробнее: trajecta --help\n";
  struct Case {
    Names arguments;
    std::string text;  // UTF-8
  } cases[] = {
      {{"--compare"}, "trajecta: ключ --compare сравнивает две программы: СТАРУЮ и НОВУЮ"},
      {{"--compare", "A.UP", "B.UP", "C.UP"}, "trajecta: ключ --compare сравнивает две программы: СТАРУЮ и НОВУЮ"},
      {{"--compare", "-f", "lsp", "A.UP", "B.UP"}, "trajecta: с ключом --compare пишется только страница: -f html"},
      {{"--compare", "-o", "x.html", "A.UP", "B.UP"}, "trajecta: с ключом --compare пишется только страница: -f html"},
      {{"--compare", "-f", "html", "A.UP", "B.UP"}, "trajecta: странице сравнения (-f html) нужен ключ -o или -d"},
      // Only whole: the beginnings of --colour-by-tool stay its own.
      {{"--compar", "A.UP", "B.UP", "C.UP"}, "trajecta: неизвестный ключ: --compar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    Outcome got = trajecta(dir, c.arguments, "C.UTF-8");
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.err, c.text + kHint);
    EXPECT_EQ(got.out, "");
  }
}

// With tools both versions are cut, from one stock (the box of both
// default stocks), and the cut's figures and notes are compared: a slot
// of a 10 mm end mill, then a 6 mm ball end plunged by its tool change.
const std::string kSlot = "N1 Z-200\nN2 X2000\nN3 Z200\nN4 T2 Z-500\nN5 Z500\n";
const std::string kSlotRenumbered = "(slot)\nN10 Z-200\nN20 X2000\nN30 Z200\nN40 T2 Z-500\nN50 Z500\n";
// 1 mm deeper, the same path again after it.
const std::string kSlotDeeper = "N1 Z-300\nN2 X2000\nN3 Z300\nN4 T2 Z-500\nN5 Z500\n";
// Another tool at the end: the same path, another cut.
const std::string kSlotOtherTool = "N1 Z-200\nN2 X2000\nN3 Z200\nN4 T3 Z-500\nN5 Z500\n";
// 10 mm longer: a larger stock for both.
const std::string kSlotLonger = "N1 Z-200\nN2 X3000\nN3 Z200\nN4 T2 Z-500\nN5 Z500\n";

TEST(Compare, WithToolsBothAreCut) {
  struct Case {
    Names arguments;
    int status;
  } cases[] = {
      {{"--compare", "-t", "10,2=6/3", "SLOT.UP", "SLOT.UP"}, 0},
      {{"--compare", "-t", "10,2=6/3", "SLOT.UP", "RENUMBERED.UP"}, 0},
      {{"--compare", "-t", "10,2=6/3", "SLOT.UP", "DEEPER.UP"}, 1},
      {{"--compare", "SLOT.UP", "OTHER.UP"}, 0},
      {{"--compare", "-t", "10,2=6/3", "SLOT.UP", "OTHER.UP"}, 1},
      // Another number is another tool, even of the same shape.
      {{"--compare", "-t", "10,2=6/3,3=6/3", "SLOT.UP", "OTHER.UP"}, 1},
      {{"--compare", "-t", "2=6/3", "SLOT.UP", "DEEPER.UP"}, 2},
      {{"--compare", "-t", "10,2=6/3", "--resolution", "0.01", "--stock", "-500,-500,-9,500,500,0", "SLOT.UP",
        "DEEPER.UP"},
       2},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& a : c.arguments) typed += " " + a;
    SCOPED_TRACE(typed);
    TempDir dir;
    dir.write("SLOT.UP", kSlot);
    dir.write("RENUMBERED.UP", kSlotRenumbered);
    dir.write("DEEPER.UP", kSlotDeeper);
    dir.write("OTHER.UP", kSlotOtherTool);
    Outcome got = trajecta(dir, c.arguments);
    EXPECT_EQ(got.status, c.status) << got.err;
    EXPECT_EQ(got.err.empty(), c.status != 2);
    Names quiet = c.arguments;
    quiet.push_back("-q");
    EXPECT_EQ(trajecta(dir, quiet).status, c.status);
  }
  // The tool without a diameter is named with the version that uses it.
  TempDir dir;
  dir.write("SLOT.UP", kSlot);
  dir.write("DEEPER.UP", kSlotDeeper);
  EXPECT_EQ(trajecta(dir, {"--compare", "-t", "2=6/3", "SLOT.UP", "DEEPER.UP"}, "C.UTF-8").err,
            "SLOT.UP: не задан диаметр фрезы T0\n");
}

TEST(Compare, TheCutsFiguresWhereTheyDiffer) {
  TempDir dir;
  dir.write("SLOT.UP", kSlot);
  dir.write("DEEPER.UP", kSlotDeeper);
  dir.write("LONGER.UP", kSlotLonger);
  Outcome got = trajecta(dir, {"--compare", "-t", "10,2=6/3", "SLOT.UP", "DEEPER.UP"}, "C.UTF-8");
  const std::string cut =
      "  заготовка: X от -5.00 до 25.00, Y от -5.00 до 5.00, Z от -6.00 до 0.00\n"
      "  фреза T0 была: снято 0.557 куб. см, глубже всего Z -2.00 в кадре N1\n"
      "  фреза T0 стала: снято 0.835 куб. см, глубже всего Z -3.00 в кадре N1\n"
      "  фреза T2 была: снято 0.057 куб. см, глубже всего Z -5.00 в кадре N4\n"
      "  фреза T2 стала: снято 0.029 куб. см, глубже всего Z -5.00 в кадре N4\n"
      "  снято всего было: 0.613 куб. см\n"
      "  снято всего стало: 0.864 куб. см\n"
      "  замечание появилось: строка 4, кадр N4: ход кадра смены фрезы, которого нет на чертеже, режет "
      "заготовку: снято 0.029 куб. см\n"
      "  замечание исчезло: строка 4, кадр N4: ход кадра смены фрезы, которого нет на чертеже, режет "
      "заготовку: снято 0.057 куб. см\n";
  ASSERT_GE(got.out.size(), cut.size());
  EXPECT_EQ(got.out.substr(got.out.size() - cut.size()), cut);
  EXPECT_EQ(got.status, 1);
  // The page's report tells the cut too.
  Outcome paged = trajecta(dir, {"-q", "--compare", "-t", "10,2=6/3", "-f", "html", "-o", "page.html", "SLOT.UP",
                                 "DEEPER.UP"});
  EXPECT_EQ(paged.status, 1);
  EXPECT_NE(dir.read("page.html").find("  снято всего стало: 0.864 куб. см\r\n"), std::string::npos);

  // Each version's figures are those of its own cut from the common stock:
  // the longer slot's stock holds both, in the same cells.
  got = trajecta(dir, {"--compare", "-t", "10,2=6/3", "SLOT.UP", "LONGER.UP"}, "C.UTF-8");
  const std::string stock = "  заготовка: X от -5.00 до 35.00, Y от -5.00 до 5.00, Z от -6.00 до 0.00\n";
  EXPECT_NE(got.out.find(stock), std::string::npos) << got.out;
  for (const char* version : {"SLOT.UP", "LONGER.UP"}) {
    Outcome alone = trajecta(dir, {"-q", "-t", "10,2=6/3", "--stock", "-5,-5,-6,35,5,0", "-d", "out", version});
    ASSERT_EQ(alone.status, 0) << alone.err;
    Outcome summary = trajecta(dir, {"-t", "10,2=6/3", "--stock", "-5,-5,-6,35,5,0", "-d", "out", version}, "C.UTF-8");
    // "снято V куб. см" of the whole cut, as the comparison tells it.
    std::size_t at = summary.out.find("  снято всего: ");
    ASSERT_NE(at, std::string::npos);
    std::string total = summary.out.substr(at + std::string("  снято всего: ").size());
    total = total.substr(0, total.find('\n'));
    std::string told = std::string(version == std::string("SLOT.UP") ? "  снято всего было: " : "  снято всего стало: ") + total;
    EXPECT_NE(got.out.find(told), std::string::npos) << version << ": " << total << "\n" << got.out;
  }
}

}  // namespace
}  // namespace trajecta::cli_test
