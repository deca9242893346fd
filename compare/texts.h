// The texts of a comparison, as code page 866 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::compare::texts {

// Texts that open a line of the report carry its two-space indent, and those that close it their
// line feed; the ones between have neither, so a changed space shows up in the joined line.
inline constexpr auto& kDifferencesTotal = cp866<u8"  различий в кадрах: ">;
inline constexpr auto& kChanged = cp866<u8"  изменён кадр: ">;
inline constexpr auto& kRemoved = cp866<u8"  удалён кадр: ">;
inline constexpr auto& kAdded = cp866<u8"  добавлен кадр: ">;
inline constexpr auto& kTo = cp866<u8" -> ">;
inline constexpr auto& kWas = cp866<u8": было ">;
inline constexpr auto& kBecame = cp866<u8", стало ">;
inline constexpr auto& kWordsAdded = cp866<u8": добавлено ">;
inline constexpr auto& kWordsRemoved = cp866<u8": убрано ">;
// Follows another text on its line, so it has no indent of its own, unlike kFromLine, which opens
// the line of a shift.
inline constexpr auto& kLine = cp866<u8"строка ">;
inline constexpr auto& kFromLine = cp866<u8"  от строки ">;
inline constexpr auto& kToLine = cp866<u8", до строки ">;
inline constexpr auto& kToEnd = cp866<u8", до конца">;
// Ends in the N itself; the number is put right after it.
inline constexpr auto& kBlock = cp866<u8", кадр N">;
inline constexpr auto& kRemovedBlock = cp866<u8" (удалён)">;
inline constexpr auto& kParted = cp866<u8"  пути расходятся: ">;
inline constexpr auto& kLargest = cp866<u8"  наибольшее расхождение: ">;
// Ends in a comma and a space because a block's name follows.
inline constexpr auto& kMillimetresAt = cp866<u8" мм, ">;
inline constexpr auto& kShifted = cp866<u8": сдвинут на ">;
inline constexpr auto& kMeetsAgain = cp866<u8": сходится снова\n">;
inline constexpr auto& kSamePaths = cp866<u8"  пути одинаковы\n">;
inline constexpr auto& kNothingMoved = cp866<u8"  пути одинаковы: изменения ничего не сдвигают\n">;
inline constexpr auto& kShiftsTotal = cp866<u8"  сдвигов всего: ">;
inline constexpr auto& kLayer = cp866<u8"  слой ">;
// This and the following texts for layers and totals end in the word for lines, as
// Writer::elements() goes on with the bare count, then the arcs and the length.
inline constexpr auto& kAppears = cp866<u8" появился: линий ">;
inline constexpr auto& kGoes = cp866<u8" исчез: линий ">;
inline constexpr auto& kLayerWas = cp866<u8" был: линий ">;
inline constexpr auto& kLayerBecame = cp866<u8" стал: линий ">;
inline constexpr auto& kTotalWas = cp866<u8"  всего было: линий ">;
inline constexpr auto& kTotalBecame = cp866<u8"  всего стало: линий ">;
// Followed by the extents, or by kNothingDrawn, which ends the line itself.
inline constexpr auto& kExtentsWere = cp866<u8"  габариты были: ">;
inline constexpr auto& kExtentsBecame = cp866<u8"  габариты стали: ">;
inline constexpr auto& kNothingDrawn = cp866<u8"ничего не начерчено\n">;
inline constexpr auto& kNoteGained = cp866<u8"  замечание появилось: ">;
inline constexpr auto& kNoteLost = cp866<u8"  замечание исчезло: ">;
inline constexpr auto& kNotesGainedTotal = cp866<u8"  замечаний появилось всего: ">;
inline constexpr auto& kNotesLostTotal = cp866<u8"  замечаний исчезло всего: ">;
// The cut of both, with tools.
inline constexpr auto& kStock = cp866<u8"  заготовка: ">;
// The T is followed by the tool's number, then by one of the four texts below.
inline constexpr auto& kTool = cp866<u8"  фреза T">;
inline constexpr auto& kToolWas = cp866<u8" была: снято ">;
inline constexpr auto& kToolBecame = cp866<u8" стала: снято ">;
inline constexpr auto& kToolAppears = cp866<u8" появилась: снято ">;
inline constexpr auto& kToolGoes = cp866<u8" исчезла: снято ">;
// Follows the removed volume, already divided down to cubic centimetres, and ends where the lowest
// Z goes.
inline constexpr auto& kToolLowest = cp866<u8" куб. см, глубже всего Z ">;
inline constexpr auto& kToolLowestBlock = cp866<u8" в кадре N">;
// The volume comes next, then kCubicCentimetres, which closes the line.
inline constexpr auto& kRemovedWas = cp866<u8"  снято всего было: ">;
inline constexpr auto& kRemovedBecame = cp866<u8"  снято всего стало: ">;
inline constexpr auto& kCubicCentimetres = cp866<u8" куб. см\n">;

// The words of the comparison's page, in UTF-8.
inline constexpr auto& kOldPath = utf8<u8"прежний путь">;
inline constexpr auto& kNewPath = utf8<u8"новый путь">;

}  // namespace trajecta::compare::texts
