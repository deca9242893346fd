// The texts of the cut's notes, as code page 866 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::cut::texts {

// CutWriter::noteAt tries tool change, then dwell, then rapid, so a block of several kinds gets
// one of these three texts. The volume follows in cm³: 2500 mm³ reads 2.500.
inline constexpr auto& kToolChangeCuts = cp866<
    u8"ход кадра смены фрезы, которого нет на чертеже, режет заготовку: снято ">;
inline constexpr auto& kDwellCuts = cp866<
    u8"ход по Y или Z кадра выдержки, которого нет на чертеже, режет заготовку: снято ">;
inline constexpr auto& kRapidCuts = cp866<
    u8"кадр с G0 режет заготовку (на чертеже это рабочий ход, на станке он может быть быстрым): снято ">;
inline constexpr auto& kCubicCentimetres = cp866<u8" куб. см">;
inline constexpr auto& kBelowStock1 = cp866<u8"фреза T">;
// The depth is that of the tool's first move below the bottom, not its deepest.
inline constexpr auto& kBelowStock2 = cp866<u8" уходит ниже низа заготовки на ">;
inline constexpr auto& kMillimetres = cp866<u8" мм">;

}  // namespace trajecta::cut::texts
