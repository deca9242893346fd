// The texts of a comparison, as code page 866 bytes.
#pragma once

namespace trajecta::compare::texts {

// "  различий в кадрах: "
inline constexpr char kDifferencesTotal[] =
    "  \xe0\xa0\xa7\xab\xa8\xe7\xa8\xa9 \xa2 \xaa\xa0\xa4\xe0\xa0\xe5: ";
// "  изменён кадр: "
inline constexpr char kChanged[] =
    "  \xa8\xa7\xac\xa5\xad\xf1\xad \xaa\xa0\xa4\xe0: ";
// "  удалён кадр: "
inline constexpr char kRemoved[] =
    "  \xe3\xa4\xa0\xab\xf1\xad \xaa\xa0\xa4\xe0: ";
// "  добавлен кадр: "
inline constexpr char kAdded[] =
    "  \xa4\xae\xa1\xa0\xa2\xab\xa5\xad \xaa\xa0\xa4\xe0: ";
// " -> "
inline constexpr char kTo[] =
    " -> ";
// ": было "
inline constexpr char kWas[] =
    ": \xa1\xeb\xab\xae ";
// ", стало "
inline constexpr char kBecame[] =
    ", \xe1\xe2\xa0\xab\xae ";
// ": добавлено "
inline constexpr char kWordsAdded[] =
    ": \xa4\xae\xa1\xa0\xa2\xab\xa5\xad\xae ";
// ": убрано "
inline constexpr char kWordsRemoved[] =
    ": \xe3\xa1\xe0\xa0\xad\xae ";
// "строка "
inline constexpr char kLine[] =
    "\xe1\xe2\xe0\xae\xaa\xa0 ";
// "  от строки "
inline constexpr char kFromLine[] =
    "  \xae\xe2 \xe1\xe2\xe0\xae\xaa\xa8 ";
// ", до строки "
inline constexpr char kToLine[] =
    ", \xa4\xae \xe1\xe2\xe0\xae\xaa\xa8 ";
// ", до конца"
inline constexpr char kToEnd[] =
    ", \xa4\xae \xaa\xae\xad\xe6\xa0";
// ", кадр N"
inline constexpr char kBlock[] =
    ", \xaa\xa0\xa4\xe0 N";
// " (удалён)"
inline constexpr char kRemovedBlock[] =
    " (\xe3\xa4\xa0\xab\xf1\xad)";
// "  пути расходятся: "
inline constexpr char kParted[] =
    "  \xaf\xe3\xe2\xa8 \xe0\xa0\xe1\xe5\xae\xa4\xef\xe2\xe1\xef: ";
// "  наибольшее расхождение: "
inline constexpr char kLargest[] =
    "  \xad\xa0\xa8\xa1\xae\xab\xec\xe8\xa5\xa5 \xe0\xa0\xe1\xe5\xae\xa6\xa4\xa5\xad\xa8\xa5: ";
// " мм, "
inline constexpr char kMillimetresAt[] =
    " \xac\xac, ";
// ": сдвинут на "
inline constexpr char kShifted[] =
    ": \xe1\xa4\xa2\xa8\xad\xe3\xe2 \xad\xa0 ";
// ": сходится снова\n"
inline constexpr char kMeetsAgain[] =
    ": \xe1\xe5\xae\xa4\xa8\xe2\xe1\xef \xe1\xad\xae\xa2\xa0\n";
// "  пути одинаковы\n"
inline constexpr char kSamePaths[] =
    "  \xaf\xe3\xe2\xa8 \xae\xa4\xa8\xad\xa0\xaa\xae\xa2\xeb\n";
// "  пути одинаковы: изменения ничего не сдвигают\n"
inline constexpr char kNothingMoved[] =
    "  \xaf\xe3\xe2\xa8 \xae\xa4\xa8\xad\xa0\xaa\xae\xa2\xeb: \xa8\xa7\xac\xa5\xad\xa5\xad\xa8\xef \xad\xa8\xe7\xa5\xa3\xae \xad\xa5 \xe1\xa4\xa2\xa8\xa3\xa0\xee\xe2\n";
// "  сдвигов всего: "
inline constexpr char kShiftsTotal[] =
    "  \xe1\xa4\xa2\xa8\xa3\xae\xa2 \xa2\xe1\xa5\xa3\xae: ";
// "  слой "
inline constexpr char kLayer[] =
    "  \xe1\xab\xae\xa9 ";
// " появился: линий "
inline constexpr char kAppears[] =
    " \xaf\xae\xef\xa2\xa8\xab\xe1\xef: \xab\xa8\xad\xa8\xa9 ";
// " исчез: линий "
inline constexpr char kGoes[] =
    " \xa8\xe1\xe7\xa5\xa7: \xab\xa8\xad\xa8\xa9 ";
// " был: линий "
inline constexpr char kLayerWas[] =
    " \xa1\xeb\xab: \xab\xa8\xad\xa8\xa9 ";
// " стал: линий "
inline constexpr char kLayerBecame[] =
    " \xe1\xe2\xa0\xab: \xab\xa8\xad\xa8\xa9 ";
// "  всего было: линий "
inline constexpr char kTotalWas[] =
    "  \xa2\xe1\xa5\xa3\xae \xa1\xeb\xab\xae: \xab\xa8\xad\xa8\xa9 ";
// "  всего стало: линий "
inline constexpr char kTotalBecame[] =
    "  \xa2\xe1\xa5\xa3\xae \xe1\xe2\xa0\xab\xae: \xab\xa8\xad\xa8\xa9 ";
// "  габариты были: "
inline constexpr char kExtentsWere[] =
    "  \xa3\xa0\xa1\xa0\xe0\xa8\xe2\xeb \xa1\xeb\xab\xa8: ";
// "  габариты стали: "
inline constexpr char kExtentsBecame[] =
    "  \xa3\xa0\xa1\xa0\xe0\xa8\xe2\xeb \xe1\xe2\xa0\xab\xa8: ";
// "ничего не начерчено\n"
inline constexpr char kNothingDrawn[] =
    "\xad\xa8\xe7\xa5\xa3\xae \xad\xa5 \xad\xa0\xe7\xa5\xe0\xe7\xa5\xad\xae\n";
// "  замечание появилось: "
inline constexpr char kNoteGained[] =
    "  \xa7\xa0\xac\xa5\xe7\xa0\xad\xa8\xa5 \xaf\xae\xef\xa2\xa8\xab\xae\xe1\xec: ";
// "  замечание исчезло: "
inline constexpr char kNoteLost[] =
    "  \xa7\xa0\xac\xa5\xe7\xa0\xad\xa8\xa5 \xa8\xe1\xe7\xa5\xa7\xab\xae: ";
// "  замечаний появилось всего: "
inline constexpr char kNotesGainedTotal[] =
    "  \xa7\xa0\xac\xa5\xe7\xa0\xad\xa8\xa9 \xaf\xae\xef\xa2\xa8\xab\xae\xe1\xec \xa2\xe1\xa5\xa3\xae: ";
// "  замечаний исчезло всего: "
inline constexpr char kNotesLostTotal[] =
    "  \xa7\xa0\xac\xa5\xe7\xa0\xad\xa8\xa9 \xa8\xe1\xe7\xa5\xa7\xab\xae \xa2\xe1\xa5\xa3\xae: ";

}  // namespace trajecta::compare::texts
