// Programs with one slip each and the note the reader gives it, for the
// engine's tests, the summary's and the page's. Texts in UTF-8; the
// programs' Cyrillic letters as code page 866 bytes, as stored.
#pragma once

namespace trajecta::testing {

// One row pairs a short program with the single note expected from it: the block, the source span
// and the exact wording. Positions count bytes of the program as stored, where a code page 866
// letter takes one byte, so they can't be measured on the UTF-8 text.
struct NoteCase {
  const char* program;
  // 1 in the two rows whose slip involves a tool word, 0 in the rest.
  int colourByTool;
  int block;  // its index, from 0
  // False where the block has no N word; number is then 0, as in "x100 Y5".
  bool numbered;
  long long number;  // N as the reader has it
  // Counted from 1, unlike block and column.
  long long line;
  // Counted from 0: in "N2 x100" the faulty word starts at 3, and the cut at the 99th character is
  // column 98.
  int column;
  // Covers the whole word, unread tail included: 5 for "X12-5". Notes on a block's move span the
  // line without its line end, 18 for "N12 T2 X1500 Y1500".
  int length;
  const char* kind;
  const char* text;
};

// A hex escape takes in every hex digit that follows, so "\x95" "100" must stay two literals.
// Program numbers are hundredths: X100 then X1500 gives X1.00 to X16.00.
inline constexpr NoteCase kNoteCases[] = {
    {"N1 X100\nN2 x100\n", 0, 1, true, 2, 2, 3, 4, "small-letter",
     "\"x100\": строчная буква x - не адрес (нужна X), слово пропущено"},
    {"x100 Y5\n", 0, 0, false, 0, 1, 0, 4, "small-letter",
     "\"x100\": строчная буква x - не адрес (нужна X), слово пропущено"},
    {"N2 \x95" "100\n", 0, 0, true, 2, 1, 3, 4, "cyrillic-letter",
     "\"Х100\": русская буква Х вместо латинской X, слово пропущено"},
    {"N2 \xe7" "100\n", 0, 0, true, 2, 1, 3, 4, "cyrillic-letter",
     "\"ч100\": русская буква ч вместо латинской X, слово пропущено"},
    {"N2 X1 \x92" "5\n", 1, 0, true, 2, 1, 6, 2, "cyrillic-letter",
     "\"Т5\": русская буква Т вместо латинской T или N, слово пропущено"},
    {"N3 X 100\n", 0, 0, true, 3, 1, 3, 5, "space-after-address",
     "\"X 100\": пробел после адреса X, слово пропущено"},
    {"N5 EXIT X100\n", 0, 0, true, 5, 1, 8, 4, "word-not-read",
     "\"X100\" пропущено: первая X в кадре стоит без числа"},
    {"N6 X100 Y5 X200\n", 0, 0, true, 6, 1, 11, 4, "second-word",
     "\"X200\" пропущено: слово X в кадре уже есть, считается первое"},
    {"N7 X12-5\n", 0, 0, true, 7, 1, 3, 5, "number-cut-short",
     "\"X12-5\": прочитано X12, остаток \"-5\" пропущен"},
    {"N8 X1.2.3\n", 0, 0, true, 8, 1, 3, 6, "number-cut-short",
     "\"X1.2.3\": прочитано X1.2, остаток \".3\" пропущен"},
    {"N1 X1\r\nN10.5 X1\r\n", 0, 1, true, 10, 2, 0, 5, "number-cut-short",
     "\"N10.5\": прочитано N10, остаток \".5\" пропущен"},
    {"N11 X1O0\n", 0, 0, true, 11, 1, 4, 4, "number-cut-short",
     "\"X1O0\": прочитано X1; буква O после цифр - может быть, вместо нуля"},
    {"N12 X-\n", 0, 0, true, 12, 1, 4, 2, "no-number", "\"X-\": в слове нет числа, читается 0"},
    {"N13 Y.\n", 0, 0, true, 13, 1, 4, 2, "no-number", "\"Y.\": в слове нет числа, читается 0"},
    {"N14 X1 (---------------------------------------------------------------------------------------------) Y5\n",
     0, 1, true, 14, 1, 98, 7, "line-cut", "строка длиннее 97 знаков: с 99-го знака читается как отдельный кадр"},
    {"N15 G0 X5\n", 0, 0, true, 15, 1, 4, 2, "g-not-acted-on", "\"G0\": ускоренный ход начерчен как рабочий"},
    {"N16 G41 X5\n", 0, 0, true, 16, 1, 4, 3, "g-not-acted-on",
     "\"G41\": коррекция на радиус фрезы не применяется, начерчен запрограммированный путь"},
    {"N17 G90 X5\n", 0, 0, true, 17, 1, 4, 3, "g-not-acted-on",
     "\"G90\": абсолютный отсчёт не применяется, числа читаются как приращения"},
    {"N18 G5 X5\n", 0, 0, true, 18, 1, 4, 2, "g-not-acted-on", "\"G5\": функция не выполняется"},
    {"N11 X100\nN12 T2 X1500 Y1500\n", 1, 1, true, 12, 2, 0, 18, "tool-change-move",
     "смена инструмента: ход кадра на чертеже не показан, путь прыгает от X1.00 Y0.00 Z0.00 до X16.00 Y15.00 Z0.00"},
    {"N1 X100\nN2 G4 X200 Y50\n", 0, 1, true, 2, 2, 0, 14, "dwell-y-z",
     "выдержка G4: X не учитывается, ход по Y остаётся и на чертеже не показан"},
};

}  // namespace trajecta::testing
