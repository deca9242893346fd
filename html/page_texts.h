// The texts of the preview page, as UTF-8 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::html::texts {

// The page's sections write these texts as they stand, without escaping, so a < or & in one would
// be read as markup. Spaces at either end are part of the text: the number or name beside it is
// written with none of its own.
inline constexpr auto& kTitleSuffix = utf8<u8" — траектория центра фрезы">;
inline constexpr auto& kFit = utf8<u8"Весь чертёж">;
inline constexpr auto& kSteps = utf8<u8"Кадры">;
inline constexpr auto& kHelpLine = utf8<
    u8"Колесо мыши — масштаб, перетаскивание — сдвиг, щелчок — кадр, ← → — шаг по кадрам">;
inline constexpr auto& kFigures = utf8<u8"Сводка">;
inline constexpr auto& kProgram = utf8<u8"Программа">;
inline constexpr auto& kBlocksRead = utf8<u8"Кадров прочитано">;
inline constexpr auto& kElements = utf8<u8"Элементов">;
inline constexpr auto& kLines = utf8<u8"линий ">;
// Comes straight after the count of lines: 12 lines and 3 arcs read "линий 12, дуг 3".
inline constexpr auto& kArcs = utf8<u8", дуг ">;
inline constexpr auto& kPathLength = utf8<u8"Длина пути">;
inline constexpr auto& kMillimetres = utf8<u8" мм">;
inline constexpr auto& kExtents = utf8<u8"Габариты">;
inline constexpr auto& kExtentsX = utf8<u8"X от ">;
// Stands between the least and the greatest value of each axis, after the axis's own opening text.
inline constexpr auto& kExtentsTo = utf8<u8" до ">;
inline constexpr auto& kExtentsY = utf8<u8"Y от ">;
inline constexpr auto& kExtentsZ = utf8<u8"Z от ">;
inline constexpr auto& kNothingDrawn = utf8<u8"ничего не начерчено">;
inline constexpr auto& kStartPoint = utf8<u8"Начальная точка">;
inline constexpr auto& kColourByTool = utf8<u8"Цвет по инструменту">;
// This and kNo differ in length, so the choice between them is a plain pointer and goes through
// text(), which measures up to the terminator.
inline constexpr auto& kYes = utf8<u8"да">;
inline constexpr auto& kNo = utf8<u8"нет">;
// The bar holds both this and kScale, one in a span for the screen and one for print; the same
// figures follow either.
inline constexpr auto& kPrintScale = utf8<u8"Масштаб листа A4 при печати">;
inline constexpr auto& kScale = utf8<u8"Масштаб">;
inline constexpr auto& kLayers = utf8<u8"Слои">;
inline constexpr auto& kLayerHead = utf8<u8"слой">;
inline constexpr auto& kLinesHead = utf8<u8"линий">;
inline constexpr auto& kArcsHead = utf8<u8"дуг">;
inline constexpr auto& kLengthHead = utf8<u8"длина, мм">;
inline constexpr auto& kTotal = utf8<u8"всего">;
// Goes into an aria-label attribute before the layer's name, so a double quote here would end the
// attribute early.
inline constexpr auto& kShowLayer = utf8<u8"показать слой ">;
inline constexpr auto& kMarks = utf8<
    u8"Белое кольцо — начальная точка, красная точка — кадр, который не начерчен (там, где был путь).">;
inline constexpr auto& kMarksTool = utf8<u8" Жёлтая — инструмент после кадра, выбранного движком «Кадры».">;
// Heads a row of the figures, the section of omissions and a row of the legend; the legend also
// puts it in an aria-label, where a double quote would end the attribute.
inline constexpr auto& kNotDrawnHead = utf8<u8"Не начерчено">;
// closeEmpty() writes this for an empty list of omissions and for an empty list of notes, so the
// wording has to suit both.
inline constexpr auto& kNotDrawnNone = utf8<u8"нет">;
inline constexpr auto& kNotDrawnCount = utf8<u8"кадров: ">;
inline constexpr auto& kTopView = utf8<u8"Вид сверху XY">;
inline constexpr auto& kFrontView = utf8<u8"Вид спереди XZ">;
inline constexpr auto& kSideView = utf8<u8"Вид сбоку YZ">;
inline constexpr auto& kLine = utf8<u8"линия">;
inline constexpr auto& kArcG2 = utf8<u8"дуга G2">;
inline constexpr auto& kArcG3 = utf8<u8"дуга G3">;
inline constexpr auto& kTo = utf8<u8" до ">;
inline constexpr auto& kProgramText = utf8<u8"Текст программы">;
// The four parts make one paragraph, with kDetailedBlocks written in each of the three gaps; it
// appears only when the program has more blocks than that. Parts 3 and 4 begin with the ending of
// the ordinal, so no space may come before them.
inline constexpr auto& kDetailNote1 = utf8<u8"Программа длиннее ">;
inline constexpr auto& kDetailNote2 = utf8<u8" кадров. Кадры после ">;
inline constexpr auto& kDetailNote3 = utf8<
    u8"-го начерчены без подсказок и без связи с текстом, их текст не показан, шаги по кадрам — до ">;
inline constexpr auto& kDetailNote4 = utf8<u8"-го. Сводка, слои и список не начерченных кадров — полные.">;
inline constexpr auto& kTextCut1 = utf8<u8"Показаны первые ">;
inline constexpr auto& kTextCut2 = utf8<u8" кадров из ">;

inline constexpr auto& kNotesHead = utf8<u8"Замечания">;
inline constexpr auto& kNoteLine = utf8<u8"строка ">;
inline constexpr auto& kNoteBlock = utf8<u8", кадр N">;
inline constexpr auto& kLeftOutHead = utf8<u8"Ходы, не показанные на чертеже">;
inline constexpr auto& kLeftOut = utf8<u8": ход не показан на чертеже">;

}  // namespace trajecta::html::texts
