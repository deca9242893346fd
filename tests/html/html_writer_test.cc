// The preview page as written: the figures, the legend and the elements
// of the worked example, the same page on one thread and on many, the
// views drawing the same elements, the parts a long program gives up, a
// program that changes between the passes, the page through the command
// line, and its peak memory. What a
// browser makes of the page is for browser_test.mjs.
#include "html/html_writer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/conversion.h"
#include "bench/program_generator.h"
#include "platform/encoding.h"
#include "tests/note_cases.h"
#include "tests/unit/convert.h"

extern char** environ;

namespace trajecta::html {
namespace {

// A program held in memory, read from its start for each pass; `changeAt`
// gives other bytes from that pass on (counted from 1).
class MemoryText : public ProgramText {
 public:
  explicit MemoryText(std::string bytes, int changeAt = 0, std::string changed = "")
      : bytes_(std::move(bytes)), changeAt_(changeAt), changed_(std::move(changed)) {}
  ByteSource* fromStart() override {
    ++passes;
    source_.emplace(changeAt_ > 0 && passes >= changeAt_ ? changed_ : bytes_);
    return &*source_;
  }
  int passes = 0;

 private:
  std::string bytes_;
  int changeAt_;
  std::string changed_;
  std::optional<MemorySource> source_;
};

struct Page {
  std::string html;
  convert::Result result;
};

// The page of `program`, converted with colours by tool (`colours`) from
// `start`; `workers` threads, -1 for the machine's default.
void makePage(ProgramText& text, Page& page, bool colours = true, StartPoint start = {0, 0, 1.5f},
              int workers = -1) {
  MemorySink sink;
  TextOutput out(sink);
  convert::Settings settings;
  settings.start = start;
  settings.colourByTool = colours ? 1 : 0;
  settings.workers = workers;
  settings.finders = workers;
  settings.notes = true;  // as the command line does for a page
  convert::Outputs outputs;
  outputs.html = &out;
  outputs.name = "PROG.UP";
  convert::convert(text, settings, outputs, page.result);
  out.flush();
  page.html = testing::lf(sink.bytes);
}

std::string pageOf(const std::string& program, bool colours = true, int workers = -1,
                   StartPoint start = {0, 0, 1.5f}) {
  MemoryText text(program);
  Page page;
  makePage(text, page, colours, start, workers);
  return page.html;
}

std::string fixture(const std::string& name) { return testing::readFile(std::string(TRAJECTA_FIXTURES) + "/" + name); }
std::string htmlFixture(const std::string& name) {
  return testing::readFile(std::string(TRAJECTA_HTML_FIXTURES) + "/" + name);
}

// The part of `html` from `from` up to `to`, both included.
std::string between(const std::string& html, const std::string& from, const std::string& to) {
  std::size_t a = html.find(from);
  if (a == std::string::npos) return "<no " + from + ">";
  std::size_t b = html.find(to, a + from.size());
  if (b == std::string::npos) return "<no " + to + " after " + from + ">";
  return html.substr(a, b + to.size() - a);
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// A generated program of about `bytes` bytes, as the benchmarks make them.
std::string generated(long long bytes, std::uint64_t seed) {
  bench::Generator generator(seed);
  std::string program = "%\r\n";
  char line[bench::Generator::kMaxBlock];
  while (static_cast<long long>(program.size()) < bytes) program.append(line, std::size_t(generator.block(line)));
  return program;
}

TEST(HtmlPage, WorkedExampleFiguresLegendAndElements) {
  std::string html = pageOf(fixture("worked_example.up"));
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
  EXPECT_EQ(html.substr(html.size() - 26), "</script>\n</body>\n</html>\n");
  // The figures, with the summary's numbers.
  EXPECT_NE(html.find("<td id=\"blocks\">6</td>"), std::string::npos);
  EXPECT_NE(html.find("<td id=\"elements\">\xd0\xbb\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb9 4, \xd0\xb4\xd1\x83\xd0\xb3 1</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td id=\"length\">57.85 \xd0\xbc\xd0\xbc</td>"), std::string::npos);
  EXPECT_NE(html.find("<td id=\"extents\">X \xd0\xbe\xd1\x82 0.00 \xd0\xb4\xd0\xbe 25.00<br>"
                      "Y \xd0\xbe\xd1\x82 0.00 \xd0\xb4\xd0\xbe 10.00<br>"
                      "Z \xd0\xbe\xd1\x82 1.50 \xd0\xb4\xd0\xbe 1.50</td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td id=\"start\">X0.00 Y0.00 Z1.50</td>"), std::string::npos);
  // The legend: a row for each layer in the order made, in its colour.
  EXPECT_EQ(between(html, "<tbody>", "</tbody>"),
            "<tbody>\n"
            "<tr><td><input type=\"checkbox\" checked data-l=\"L1\" aria-label=\"\xd0\xbf\xd0\xbe\xd0\xba\xd0\xb0"
            "\xd0\xb7\xd0\xb0\xd1\x82\xd1\x8c \xd1\x81\xd0\xbb\xd0\xbe\xd0\xb9 1\"></td><td><span class=\"sw c7\">"
            "</span>1</td><td class=\"n\">3</td><td class=\"n\">1</td><td class=\"n\">32.85</td></tr>\n"
            "<tr><td><input type=\"checkbox\" checked data-l=\"Lt2_1\" aria-label=\"\xd0\xbf\xd0\xbe\xd0\xba"
            "\xd0\xb0\xd0\xb7\xd0\xb0\xd1\x82\xd1\x8c \xd1\x81\xd0\xbb\xd0\xbe\xd0\xb9 t2_1\"></td><td><span "
            "class=\"sw c2\"></span>t2_1</td><td class=\"n\">1</td><td class=\"n\">0</td><td class=\"n\">25.00"
            "</td></tr>\n</tbody>");
  EXPECT_NE(html.find(".c2{stroke:#ffff00;color:#ffff00}"), std::string::npos);
  // The top view: each element with its block, its arrow and its hover
  // text; the G2 arc in the direction the tool went, clockwise; the tool
  // change's move, which the drawing leaves out, dashed with its block;
  // where the reader stands after each block; in data-v each element's
  // ends in the three views, which the page's script takes.
  const std::string line = "\xd0\xbb\xd0\xb8\xd0\xbd\xd0\xb8\xd1\x8f \xd0\xb4\xd0\xbe ";
  const std::string arc = "\xd0\xb4\xd1\x83\xd0\xb3\xd0\xb0 G2 \xd0\xb4\xd0\xbe ";
  const std::string leftOut = "ход не показан на чертеже, до ";
  EXPECT_EQ(between(html, "<g class=\"L1 c7\">", "</metadata>\n</g>\n"),
            "<g class=\"L1 c7\">\n"
            "<path data-b=\"0\" class=\"a\" d=\"M0 0L10 0\" data-v=\"0 0 10 0 0 1.5 10 1.5 0 1.5 0 1.5\"><title>N1: " + line + "X10.00 Y0.00 Z1.50</title></path>\n"
            "<path data-b=\"1\" class=\"a\" d=\"M10 0L10 5\" data-v=\"10 0 10 5 10 1.5 10 1.5 0 1.5 5 1.5\"><title>N2: " + line + "X10.00 Y5.00 Z1.50</title></path>\n"
            "<path data-b=\"2\" class=\"a\" d=\"M10 5A5 5 0 0 0 15 10\""
            " data-v=\"10 5 15 10 10 1.5 15 1.5 5 1.5 10 1.5\"><title>N3: " + arc +
            "X15.00 Y10.00 Z1.50</title></path>\n"
            "<path data-b=\"3\" class=\"a\" d=\"M15 10L25 10\" data-v=\"15 10 25 10 15 1.5 25 1.5 10 1.5 10 1.5\"><title>N4: " + line + "X25.00 Y10.00 Z1.50</title></path>\n"
            "</g>\n<path class=\"lo\" data-m=\"4\" d=\"M25 10L25 0\"><title>N5: " + leftOut +
            "X25.00 Y0.00 Z1.50</title></path>\n<g class=\"Lt2_1 c2\">\n"
            "<path data-b=\"5\" class=\"a\" d=\"M25 0L0 0\" data-v=\"25 0 0 0 25 1.5 0 1.5 0 1.5 0 1.5\"><title>N6: " + line + "X0.00 Y0.00 Z1.50</title></path>\n"
            "</g>\n<metadata class=\"p\">0 10 0 1.5;1 10 5 1.5;2 15 10 1.5;3 25 10 1.5;4 25 0 1.5;5 0 0 1.5</metadata>\n"
            "</g>\n");
  // The front and side views: the same elements, one L each, the arc as
  // the stretch its sweep covers; a path ends at an arrow, which a move
  // along Y has none of here, being a point; each path with the count of
  // its elements.
  EXPECT_EQ(between(between(html, "<figure id=\"front\">", "</figure>"), "<g class=\"dr\"", "</g>\n</g>\n"),
            "<g class=\"dr\" transform=\"scale(1,-1)\">\n"
            "<g class=\"L1 c7\">\n<path d=\"M0 1.5L10 1.5\" data-n=\"1\" class=\"a\"/>\n"
            "<path d=\"M10 1.5L10 1.5L15 1.5L25 1.5\" data-n=\"3\" class=\"a\"/>\n</g>\n"
            "<g class=\"Lt2_1 c2\">\n<path d=\"M25 1.5L0 1.5\" data-n=\"1\" class=\"a\"/>\n</g>\n</g>\n");
  // The program's text, block by block.
  EXPECT_NE(html.find("<pre id=\"text\">\nN1 G1 X1000 Y0\nN2 Y500\nN3 G2 X500 Y500 I500 J0\nN4 G1 X1000\n"
                      "N5 T2 Y-1000\nN6 X-2500\n</pre>"),
            std::string::npos);
  // The page's, the elements', the start points', the left-out move's in
  // the top and side views (the front view shows it as a point).
  EXPECT_EQ(count(html, "<title>"), 1 + 5 + 3 + 2);
  EXPECT_EQ(html.find("<p id=\"given-up\""), std::string::npos);
  EXPECT_EQ(html.find("http"), html.find("http://www.w3.org/2000/svg"));  // nothing fetched
}

TEST(HtmlPage, AnArrowMarksAnElementAsLongAsItsViewShowsIt) {
  // Beside a 1 m line the sheet is at 1:5, and an element gets an arrow
  // from 0.2 * 2.5 * 5 = 2.5 mm on: the 7.85 mm quarter circle in the top
  // view, not the 1 mm line, nor the arc's shadow in the front view.
  std::string html = pageOf("N1 G1 X100000\nN2 G2 X500 Y500 I500 J0\nN3 G1 X100\n");
  std::string top = between(html, "<figure id=\"top\">", "</figure>");
  EXPECT_NE(top.find("<path data-b=\"1\" class=\"a\" d=\"M1000 0A5 5 0 0 0 1005 5\" data-v="), std::string::npos);
  EXPECT_NE(top.find("<path data-b=\"2\" d=\"M1005 5L1006 5\" data-v="), std::string::npos);
  std::string front = between(html, "<figure id=\"front\">", "</figure>");
  EXPECT_NE(front.find("<path d=\"M0 1.5L1000 1.5\" data-n=\"1\" class=\"a\"/>\n"
                       "<path d=\"M1000 1.5L1005 1.5L1006 1.5\" data-n=\"2\"/>"),
            std::string::npos);
}

TEST(HtmlPage, ReachesItsFileInLargePiecesWithCrLfLines) {
  // The sink of a file: each write a system call.
  struct Counting : ByteSink {
    bool write(const char* data, long size) override {
      bytes.append(data, std::size_t(size));
      ++writes;
      return true;
    }
    std::string bytes;
    int writes = 0;
  } sink;
  TextOutput out(sink);
  convert::Settings settings;
  settings.colourByTool = 1;
  convert::Outputs outputs;
  outputs.html = &out;
  MemoryText text(htmlFixture("marks.up"));
  convert::Result result;
  convert::convert(text, settings, outputs, result);
  out.flush();
  EXPECT_GT(sink.bytes.size(), 20000u);
  EXPECT_LE(sink.writes, 2);
  EXPECT_EQ(count(sink.bytes, "\n"), count(sink.bytes, "\r\n"));
}

TEST(HtmlPage, WithoutColoursEverythingIsOnLayerOneInWhite) {
  std::string html = pageOf(fixture("worked_example.up"), false);
  EXPECT_EQ(count(html, "<g class=\"L"), 3u);  // one run in each view
  EXPECT_EQ(count(html, "<g class=\"L1 c7\">"), 3u);
  EXPECT_EQ(count(html, "data-l=\"L"), 1u);
  EXPECT_NE(html.find("<td id=\"colours\">\xd0\xbd\xd0\xb5\xd1\x82</td>"), std::string::npos);
}

TEST(HtmlPage, BlocksNotDrawnAreListedAndMarkedInEveryView) {
  std::string html = pageOf(htmlFixture("marks.up"));
  const std::string reasons[] = {
      "N7: \xd0\xbf\xd0\xbe\xd0\xbb\xd0\xbd\xd0\xb0\xd1\x8f \xd0\xbe\xd0\xba\xd1\x80\xd1\x83\xd0\xb6\xd0\xbd\xd0\xbe"
      "\xd1\x81\xd1\x82\xd1\x8c",
      "N8: \xd0\xb4\xd1\x83\xd0\xb3\xd0\xb0 \xd0\xb2 \xd0\xbf\xd0\xbb\xd0\xbe\xd1\x81\xd0\xba\xd0\xbe\xd1\x81\xd1"
      "\x82\xd0\xb8 XZ",
      "N11: \xd0\xb4\xd1\x83\xd0\xb3\xd0\xb0 \xd0\xb2 \xd0\xbf\xd0\xbb\xd0\xbe\xd1\x81\xd0\xba\xd0\xbe\xd1\x81\xd1"
      "\x82\xd0\xb8 YZ",
      "N12: \xd0\xb4\xd1\x83\xd0\xb3\xd1\x83 \xd0\xbd\xd0\xb5 \xd0\xbf\xd0\xbe\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0"
      "\xb8\xd1\x82\xd1\x8c \xd0\xbf\xd0\xbe \xd0\xb5\xd1\x91 \xd0\xb7\xd0\xbd\xd0\xb0\xd1\x87\xd0\xb5\xd0\xbd\xd0"
      "\xb8\xd1\x8f\xd0\xbc \xd0\xb2 \xd1\x81\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0\xd1\x80\xd0\xb8\xd0\xb8",
  };
  const int blocks[] = {8, 9, 12, 13};  // their places in the program
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(reasons[k]);
    EXPECT_NE(html.find("<li data-b=\"" + std::to_string(blocks[k]) + "\">" + reasons[k] + "</li>"),
              std::string::npos);
    EXPECT_EQ(count(html, "<path class=\"o\" data-b=\"" + std::to_string(blocks[k]) + "\""), 3u);
    EXPECT_EQ(count(html, "<title>" + reasons[k] + "</title>"), 3u);
  }
  // The full circle where the path stood: the end of N6, the G3 arc.
  EXPECT_NE(html.find("<path class=\"o\" data-b=\"8\" d=\"M30 30h0\">"), std::string::npos);
  EXPECT_EQ(count(html, "<path class=\"o\" data-b=\"8\" d=\"M30-3.5h0\">"), 2u);  // Z -5 mm from 1.5
  // The text with its Cyrillic, its markup, NUL and lone CR shown, the
  // line of 124 characters as its two blocks.
  EXPECT_NE(html.find("\n(\xd0\x94\xd0\x95\xd0\xa2\xd0\x90\xd0\x9b\xd0\xac 12 - "), std::string::npos);
  EXPECT_NE(html.find("\nN10 T5 X-500 (&lt;&amp;&gt; \"\xd0\xba\xd0\xb0\xd0\xb2"), std::string::npos);
  EXPECT_NE(html.find("\nN13 G1 X200 Y200 (NUL:<i>^@</i>:)\nN14 X100<i>^M</i> Y100 (CR)\n"), std::string::npos);
  std::string pre = between(html, "<pre id=\"text\">\n", "</pre>");
  EXPECT_EQ(count(pre, "\n"), 1u + 23);
}

// Counts the elements each view draws: the top view's paths of their own
// and the L and A commands of its merged paths; an L each in the others.
std::vector<std::size_t> elementsOf(const std::string& html) {
  std::vector<std::size_t> counts;
  for (const char* id : {"top", "front", "side"}) {
    std::string view = between(between(html, std::string("<figure id=\"") + id + "\">", "</figure>"),
                               "<g class=\"dr\"", "<g class=\"mk\"");
    std::size_t n = count(view, "<path data-b=");
    for (std::size_t at = view.find("<path d=\""); at != std::string::npos; at = view.find("<path d=\"", at + 1)) {
      std::string d = view.substr(at + 9, view.find('"', at + 9) - at - 9);
      n += count(d, "L") + count(d, "A");
    }
    counts.push_back(n);
  }
  return counts;
}

// Each slip's note in the page's list, with its block and the bytes of its
// block it is about; the moves left out dashed, the reader's places noted.
TEST(HtmlPage, NotesAreListedWithTheirBlocks) {
  for (const testing::NoteCase& c : testing::kNoteCases) {
    SCOPED_TRACE(c.program);
    std::string html = pageOf(c.program, c.colourByTool == 1, -1, {0, 0, 0});
    std::string where = "строка " + std::to_string(c.line);
    if (c.numbered) where += ", кадр N" + std::to_string(c.number);
    std::string item = "<li data-b=\"" + std::to_string(c.block) + "\" data-o=\"" +
                       std::to_string(c.column % 98) + "\" data-n=\"" + std::to_string(c.length) + "\">" + where +
                       ": " + c.text + "</li>";
    EXPECT_EQ(between(html, "<section id=\"notes\">", "</section>"),
              "<section id=\"notes\"><h2>Замечания</h2><ul>\n" + item + "\n</ul></section>");
  }
  std::string html = pageOf("N1 X100\nN2 T2 X100 Y100\nN3 G4 Y-50\n");
  EXPECT_EQ(count(html, "<path class=\"lo\" data-m=\"1\""), 3u);
  EXPECT_EQ(count(html, "<path class=\"lo\" data-m=\"2\""), 2u);  // a move in Y: a point in the front view
  EXPECT_NE(html.find("<metadata class=\"p\">0 1 0 1.5;1 2 1 1.5;2 2 0.5 1.5</metadata>"), std::string::npos);
  EXPECT_NE(html.find("data-l=\"lo\""), std::string::npos);
}

TEST(HtmlPage, TheSamePageOnOneThreadAndOnMany) {
  // Several batches of records, and blocks beyond those shown one by one.
  std::string program = generated(1300000, 7);
  std::string alone = pageOf(program, true, 0);
  std::string threads = pageOf(program, true, -1);
  ASSERT_GT(alone.size(), 1000000u);
  EXPECT_TRUE(alone == threads) << "the pages differ";
}

TEST(HtmlPage, ALongProgramSaysWhatItGivesUpAndKeepsTheFiguresWhole) {
  std::string program = generated(1300000, 7);  // some 54,000 blocks
  MemoryText text(program);
  Page page;
  makePage(text, page);
  const std::string& html = page.html;
  convert::Result& r = page.result;
  ASSERT_GT(r.blocks, kDetailedBlocks);
  EXPECT_EQ(text.passes, 5);  // figures, three views, the text
  EXPECT_NE(html.find("<p id=\"given-up\">"), std::string::npos);
  EXPECT_NE(html.find("max=\"50000\" value=\"50000\""), std::string::npos);
  EXPECT_NE(html.find("<td id=\"blocks\">" + std::to_string(r.blocks) + "</td>"), std::string::npos);
  // The text of the blocks shown, no more.
  EXPECT_EQ(count(between(html, "<pre id=\"text\">\n", "</pre>"), "\n"), std::size_t(kDetailedBlocks) + 1);
  // Every block not drawn listed, and marked in every view.
  ASSERT_GT(r.figures.omissionCount(), 0);
  EXPECT_EQ(count(html, "<li data-b="), std::size_t(r.figures.omissionCount()));
  EXPECT_EQ(count(html, "<path class=\"o\""), 3 * std::size_t(r.figures.omissionCount()));
  // Every element drawn in every view, those of later blocks merged.
  std::size_t elements = std::size_t(r.figures.total().lines + r.figures.total().arcs);
  EXPECT_EQ(elementsOf(html), (std::vector<std::size_t>{elements, elements, elements}));
  EXPECT_GT(count(html, "class=\"m\""), 0u);
  // Those of the blocks shown have their own paths, with their blocks.
  std::string top = between(html, "<figure id=\"top\">", "</figure>");
  std::size_t lastOwn = top.rfind("<path data-b=\"");
  ASSERT_NE(lastOwn, std::string::npos);
  EXPECT_LT(std::stoll(top.substr(lastOwn + 14)), kDetailedBlocks);
}

TEST(HtmlPage, EveryViewDrawsEveryElementOfGeneratedPrograms) {
  for (std::uint64_t seed : {1, 2, 3}) {
    std::string program = generated(60000, seed);
    for (bool colours : {false, true}) {
      MemoryText text(program);
      Page page;
      makePage(text, page, colours);
      std::size_t elements = std::size_t(page.result.figures.total().lines + page.result.figures.total().arcs);
      EXPECT_EQ(elementsOf(page.html), (std::vector<std::size_t>{elements, elements, elements}))
          << "seed " << seed << ", colours " << colours;
    }
  }
}

// Whether `html` is UTF-8 through and through, holds no NUL, and opens and
// closes each of the page's own elements as often; gives what is wrong.
std::string malformed(const std::string& html) {
  for (std::string_view rest = html; !rest.empty();) {
    encoding::Decoded d = encoding::decodeUtf8(rest);
    if (!d.valid) return "not UTF-8 at " + std::to_string(html.size() - rest.size());
    rest.remove_prefix(d.length);
  }
  if (html.find('\0') != std::string::npos) return "a NUL";
  for (const char* tag : {"g", "svg", "pre", "section", "figure", "title", "table", "tr", "ul", "li", "i"}) {
    std::string open = std::string("<") + tag;
    std::size_t opened = count(html, open + " ") + count(html, open + ">");
    if (opened != count(html, std::string("</") + tag + ">")) return std::string("unbalanced <") + tag + ">";
  }
  // Every path's own: <path ...></path> or <path .../>.
  if (count(html, "<path ") != count(html, "</path>") + count(html, "\"/>")) return "unbalanced <path>";
  return "";
}

TEST(HtmlPage, RandomProgramsMakeWellFormedPages) {
  bench::Random random(20261224);
  const char kWords[] = "NXYZIJTGNXYZGG0123456789+-. \n\n\n\r\t()<&>\x1a\x00\x84\xa0\xff";
  for (int k = 0; k < 60; ++k) {
    std::string program;
    int length = random.below(4000);
    for (int c = 0; c < length; ++c) {
      // Bytes of any kind, or mostly the words and digits of a program.
      program += k % 3 == 0 ? char(random.below(256)) : kWords[random.below(int(sizeof kWords) - 1)];
    }
    for (bool colours : {false, true}) {
      MemoryText text(program);
      Page page;
      makePage(text, page, colours, {float(random.below(100)) - 50, 0, 1});
      SCOPED_TRACE("program " + std::to_string(k));
      EXPECT_EQ(malformed(page.html), "");
      std::size_t elements = std::size_t(page.result.figures.total().lines + page.result.figures.total().arcs);
      EXPECT_EQ(elementsOf(page.html), (std::vector<std::size_t>{elements, elements, elements}));
      EXPECT_EQ(count(between(page.html, "<section id=\"omitted\"", "</section>"), "<li data-b="),
                std::size_t(page.result.figures.omissionCount()));
      EXPECT_EQ(count(between(page.html, "<section id=\"notes\"", "</section>"), "<li data-b="),
                std::size_t(page.result.notes.count()));
    }
  }
}

TEST(HtmlPage, AProgramThatChangesBetweenThePassesIsNoticed) {
  std::string program = fixture("worked_example.up");
  // A pass for the figures, one for each view, one for the text.
  for (int pass = 2; pass <= 5; ++pass) {
    SCOPED_TRACE(pass);
    MemoryText text(program, pass, program + "N7 X100\n");
    Page page;
    makePage(text, page);
    EXPECT_TRUE(page.result.changed);
    EXPECT_FALSE(page.result.readFailed);
  }
  MemoryText same(program);
  Page page;
  makePage(same, page);
  EXPECT_FALSE(page.result.changed);
}

// Runs `args` with no terminal, its output to `out`; gives its exit status,
// and its peak memory in KB in `peakKb`; -1 when it did not run or exit.
int run(std::vector<std::string> args, long* peakKb = nullptr, const char* out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, out, O_WRONLY | O_APPEND, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
  if (peakKb != nullptr) *peakKb = usage.ru_maxrss;
  return WEXITSTATUS(status);
}

// A directory of its own for a test, removed at its end.
struct Scratch {
  Scratch() { path = mkdtemp(name); }
  ~Scratch() { std::system((std::string("rm -rf ") + name).c_str()); }
  std::string file(const std::string& n) const { return std::string(name) + "/" + n; }
  void write(const std::string& n, const std::string& bytes) const {
    std::FILE* f = std::fopen(file(n).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  char name[32] = "/tmp/trajecta-html-XXXXXX";
  const char* path;
};

TEST(CommandLine, WritesThePageByTheNamingRuleBesideTheOtherOutputs) {
  Scratch dir;
  dir.write("PROG.UP", fixture("worked_example.up"));
  dir.write("d.e.f", fixture("worked_example.up"));
  ASSERT_EQ(run({TRAJECTA, "-c", "-f", "lsp,dxf,html", dir.file("PROG.UP")}, nullptr, dir.file("out").c_str()), 0);
  for (const char* name : {"PROG.lsp", "PROG.dxf", "PROG.html"}) EXPECT_TRUE(testing::readFile(dir.file(name)).size() > 0) << name;
  EXPECT_NE(testing::readFile(dir.file("out")).find("  \xd0\xb7\xd0\xb0\xd0\xbf\xd0\xb8\xd1\x81\xd0\xb0\xd0\xbd "
                                                    "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb " + dir.file("PROG.html") + "\n"),
            std::string::npos);
  // The same page as a conversion in memory, CR LF and all.
  std::string page = testing::readFile(dir.file("PROG.html"));
  EXPECT_EQ(testing::lf(page), pageOf(fixture("worked_example.up"), true, -1, {0, 0, 0}));
  ASSERT_EQ(run({TRAJECTA, "-q", "-f", "html", "-d", dir.file("pages"), dir.file("d.e.f")}), 0);
  EXPECT_EQ(testing::readFile(dir.file("pages/d.e.html")).rfind("<!DOCTYPE html>", 0), 0u);
  ASSERT_EQ(run({TRAJECTA, "-q", "-f", "html", "-o", dir.file("page.htm"), dir.file("d.e.f")}), 0);
  EXPECT_NE(testing::readFile(dir.file("page.htm")).find("<td id=\"name\">d.e.f</td>"), std::string::npos);
  // One output only with -o.
  EXPECT_EQ(run({TRAJECTA, "-q", "-f", "html,lsp", "-o", dir.file("x"), dir.file("d.e.f")}), 2);
}

TEST(HtmlPage, WrittenInConstantMemory) {
  Scratch dir;
  dir.write("SMALL.UP", generated(200000, 3));
  dir.write("BIG.UP", generated(12000000, 3));
  long smallKb = 0, bigKb = 0;
  ASSERT_EQ(run({TRAJECTA, "-c", "-f", "html", dir.file("SMALL.UP")}, &smallKb), 0);
  ASSERT_EQ(run({TRAJECTA, "-c", "-f", "html", dir.file("BIG.UP")}, &bigKb), 0);
  // A page of more than 40 MB, from a program 60 times as long.
  EXPECT_GT(testing::readFile(dir.file("BIG.html")).size(), 40000000u);
  EXPECT_LT(bigKb, smallKb + 4096) << bigKb << " KB against " << smallKb;
}

}  // namespace
}  // namespace trajecta::html
