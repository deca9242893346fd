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

}  // namespace
}  // namespace trajecta::cli_test
