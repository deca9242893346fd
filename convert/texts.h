// The texts of trajecta, as code page 866 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::convert::texts {

// --- Usage errors, each followed by what it is about --------------------

inline constexpr auto& kUnknownOption = cp866<u8"trajecta: неизвестный ключ: ">;
// An option cut short may begin more than one name: --st begins both --start and --stock.
inline constexpr auto& kAmbiguousOption = cp866<u8"trajecta: неоднозначный ключ: ">;
inline constexpr auto& kMissingValue = cp866<u8"trajecta: ключу нужно значение: ">;
inline constexpr auto& kNoValueTaken = cp866<u8"trajecta: ключ не принимает значения: ">;
// The formats are listed here and twice in kHelp, under -f and in its closing lines, so a new
// format changes all three.
inline constexpr auto& kUnknownFormat = cp866<u8"trajecta: неизвестный формат (lsp, dxf, html, stl): ">;
inline constexpr auto& kBadEdition = cp866<u8"trajecta: редакция - 1 или 2: ">;
inline constexpr auto& kBadStart = cp866<u8"trajecta: начальная точка - три числа X,Y,Z в мм: ">;
inline constexpr auto& kNoProgram = cp866<u8"trajecta: не указано ни одной программы">;
// One name cannot hold two outputs: two programs, or one with -f lsp,dxf, need two files.
inline constexpr auto& kOutputForOne = cp866<
    u8"trajecta: ключ -o - только для одной программы и одного формата">;
inline constexpr auto& kCompareTwo = cp866<
    u8"trajecta: ключ --compare сравнивает две программы: СТАРУЮ и НОВУЮ">;
inline constexpr auto& kCompareFormats = cp866<
    u8"trajecta: с ключом --compare пишется только страница: -f html">;
// The forms may be mixed: in 10,3=6/1 tool 3 is 6 mm wide with a 1 mm corner, and the tools not
// named are 10 mm.
inline constexpr auto& kBadTools = cp866<
    u8"trajecta: фрезы - через запятую D, T=D или T=D/R (диаметр и радиус угла в мм): ">;
// Zero is not below zero: CutWriter::cut lets a tool of diameter 0 move but remove nothing.
inline constexpr auto& kNegativeDiameter = cp866<u8"trajecta: диаметр фрезы меньше нуля: ">;
// Half the diameter is a ball end: a 6 mm tool may have a corner of up to 3 mm.
inline constexpr auto& kCornerTooLarge = cp866<u8"trajecta: радиус угла фрезы больше половины её диаметра: ">;
inline constexpr auto& kBadStock = cp866<
    u8"trajecta: заготовка - два противоположных угла X0,Y0,Z0,X1,Y1,Z1 в мм: ">;
// fittingCell answers in steps of 0.01 mm from 0.01 up, so a step it gives keeps to this limit.
inline constexpr auto& kBadResolution = cp866<u8"trajecta: шаг сетки - число мм не меньше 0.01: ">;
inline constexpr auto& kStlWithoutTools = cp866<u8"trajecta: для формата stl нужны фрезы (ключ -t)">;
inline constexpr auto& kComparePage = cp866<
    u8"trajecta: странице сравнения (-f html) нужен ключ -o или -d">;
// The usage errors end without a newline, so this text opens with one to close their line.
inline constexpr auto& kSeeHelp = cp866<u8"\nПодробнее: trajecta --help\n">;


// --- The summary of a program ------------------------------------------

inline constexpr auto& kBlocksRead = cp866<u8": кадров прочитано: ">;
// The pieces from here to kMillimetres read as one line with the values put between them: layer,
// lines, arcs, path length.
inline constexpr auto& kLayer = cp866<u8"  слой ">;
inline constexpr auto& kLines = cp866<u8": линий ">;
inline constexpr auto& kArcs = cp866<u8", дуг ">;
inline constexpr auto& kPathLength = cp866<u8", длина пути ">;
inline constexpr auto& kMillimetres = cp866<u8" мм\n">;
inline constexpr auto& kTotal = cp866<u8"  всего: линий ">;
inline constexpr auto& kExtentsX = cp866<u8"  габариты: X от ">;
inline constexpr auto& kExtentsTo = cp866<u8" до ">;
inline constexpr auto& kExtentsY = cp866<u8", Y от ">;
inline constexpr auto& kExtentsZ = cp866<u8", Z от ">;
// A whole line with its own newline, since an empty drawing has no extents to put into the pieces
// above.
inline constexpr auto& kNothingDrawn = cp866<u8"  габариты: ничего не начерчено\n">;
inline constexpr auto& kNotDrawn = cp866<u8"  не начерчен кадр N">;
// The cut, after the figures and before the notes.
inline constexpr auto& kStockX = cp866<u8"  заготовка: X от ">;
inline constexpr auto& kTool = cp866<u8"  фреза T">;
inline constexpr auto& kToolDiameter = cp866<u8", диаметр ">;
inline constexpr auto& kToolCorner = cp866<u8" мм, радиус угла ">;
// Volumes are worded in cm³, while ToolCut::removed and CutWriter::removed() hold mm³: 2500 mm³
// has to be given as 2.5.
inline constexpr auto& kToolRemoved = cp866<u8" мм: снято ">;
inline constexpr auto& kToolLowest = cp866<u8" куб. см, глубже всего Z ">;
// ToolCut::lowestBlock is the first block to reach the lowest Z, as an equal depth does not
// replace it: Z -5 in N20 and again in N40 gives N20.
inline constexpr auto& kToolLowestBlock = cp866<u8" в кадре N">;
inline constexpr auto& kRemovedTotal = cp866<u8"  снято всего: ">;
inline constexpr auto& kCubicCentimetres = cp866<u8" куб. см\n">;
inline constexpr auto& kNote = cp866<u8"  замечание: строка ">;
inline constexpr auto& kNoteBlock = cp866<u8", кадр N">;
inline constexpr auto& kNotesTotal = cp866<u8"  замечаний всего: ">;
inline constexpr auto& kWritten = cp866<u8"  записан файл ">;
// The texts from here that begin with a colon follow a name, unlike the usage errors, which come
// before their value.
inline constexpr auto& kNotFound = cp866<u8": файл не найден\n">;
inline constexpr auto& kNotAFile = cp866<u8": это не обычный файл\n">;
inline constexpr auto& kUnreadable = cp866<u8": файл не читается\n">;
inline constexpr auto& kUnwritable = cp866<u8": файл не записывается\n">;
// An output is named by changing the program's extension, so a program called part.html with -f
// html would be its own output.
inline constexpr auto& kIsTheProgram = cp866<u8": это файл самой программы, он оставлен как есть\n">;
// The cut takes two passes, and both must see the same moves: a tool first met in the second has
// no place in ToolsUsed, and CutWriter::cut skips its moves.
inline constexpr auto& kChanged = cp866<u8": файл изменился, пока его читали\n">;
// Programs that differ in extension alone share an output name, and so do namesakes from two
// folders under one -d.
inline constexpr auto& kWrittenBefore = cp866<u8": уже записан для другой программы\n">;
inline constexpr auto& kNoDirectory = cp866<u8": папка не создаётся\n">;
inline constexpr auto& kNoToolDiameter = cp866<u8": не задан диаметр фрезы T">;
// The number is kMaxTools written out, so the two change together; ToolsUsed::add sets tooMany at
// the 1025th different tool.
inline constexpr auto& kTooManyTools = cp866<u8": больше 1024 разных фрез, заготовка не считается\n">;
// The limit is kMaxCells in words, and a step in mm completes the line. For a stock of 100 by 100
// mm fittingCell gives 0.03: 0.02 would take 5000 · 5000 = 25 million cells, 0.03 takes 3334 ·
// 3334, about 11 million.
inline constexpr auto& kGridTooLarge = cp866<
    u8": сетка заготовки больше 16 миллионов клеток; подойдёт --resolution ">;
inline constexpr auto& kPressAKey = cp866<u8"Для продолжения нажмите любую клавишу!\n">;

// --- Help ----------------------------------------------------------------

// The help, --help.
inline constexpr auto& kHelp = cp866<
    u8"Использование: trajecta [ключи] ПРОГРАММА...\n"
    u8"       trajecta --compare [ключи] СТАРАЯ НОВАЯ\n"
    u8"Переводит УП стойки Н33 в траекторию центра фрезы: сценарий AutoLISP\n"
    u8"для CAD ACAD R14 (как trajecta2 и trajecta1), чертёж DXF для любой CAD\n"
    u8"и страницу HTML, которую показывает любой браузер; с фрезами (-t) ещё\n"
    u8"и снимает заготовку: что осталось от неё, в STL. С --compare\n"
    u8"сравнивает две версии программы: кадры, пути, чертёж и замечания,\n"
    u8"с -t и снятое фрезами.\n"
    u8"\n"
    u8"  -f, --format СПИСОК    через запятую: lsp, dxf, html, stl (по умолчанию lsp)\n"
    u8"  -e, --edition 1|2      по правилам какой редакции (по умолчанию 2)\n"
    u8"  -s, --start X,Y,Z      начальная точка в мм (по умолчанию 0,0,0)\n"
    u8"  -c, --colour-by-tool   свой слой и цвет для каждой смены инструмента\n"
    u8"  -o, --output ФАЙЛ      имя выхода: только для одной программы и одного формата\n"
    u8"  -d, --directory ПАПКА  куда писать (по умолчанию рядом с программой;\n"
    u8"                         папка создаётся)\n"
    u8"  -t, --tools СПИСОК     фрезы через запятую: D - диаметр в мм всех\n"
    u8"                         не названных, T=D - фреза T, T=D/R - с радиусом угла R\n"
    u8"      --stock X0,Y0,Z0,X1,Y1,Z1\n"
    u8"                         заготовка: два противоположных угла в мм (по умолчанию\n"
    u8"                         путь с запасом на радиус фрезы, верх на Z 0, низ\n"
    u8"                         на 1 мм ниже самой низкой точки фрезы)\n"
    u8"      --resolution ММ    шаг сетки заготовки, не меньше 0.01 (по умолчанию\n"
    u8"                         длинная сторона в 1000 клеток)\n"
    u8"      --compare          сравнить СТАРУЮ и НОВУЮ версии (ключ пишется целиком);\n"
    u8"                         с -f html и -o или -d ещё и страница сравнения\n"
    u8"  -q, --quiet            выводить только ошибки\n"
    u8"  -h, --help             эта справка\n"
    u8"      --version          версия\n"
    u8"\n"
    u8"Имя выхода - имя программы с расширением lsp, dxf, html или stl\n"
    u8"вместо своего.\n"
    u8"Код выхода: 0 - всё записано; 1 - программа не прочитана или файл\n"
    u8"не записан; 2 - ошибка в командной строке или в фрезах и заготовке.\n"
    u8"С --compare: 0 - пути одинаковы (с -t и снятое); 1 - различаются;\n"
    u8"2 - ошибка в командной строке, в фрезах и заготовке или программа\n"
    u8"не прочитана.\n">;

}  // namespace trajecta::convert::texts
