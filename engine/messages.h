// Console messages for blocks that cannot be drawn, as code page 866 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::messages {

// Then the block as read.
inline constexpr auto& kFullCircle = cp866<u8"\nОшибка!!! Полная окружность:\n">;
// After the block.
inline constexpr auto& kDeleteBlock = cp866<u8"Удалите данный кадр из UP-программы!!!\n">;
// Then the script's name.
inline constexpr auto& kArcInXz = cp866<u8"WARNING!: в UP есть G18(XZ)- файл ">;
// Then the script's name.
inline constexpr auto& kArcInYz = cp866<u8"WARNING!: в UP есть G19(YZ)- файл ">;
// After the name in both warnings.
inline constexpr auto& kMustNotBeUsed = cp866<u8" использовать нельзя!)\n">;

}  // namespace trajecta::messages
