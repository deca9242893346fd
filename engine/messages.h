// Console messages for blocks that cannot be drawn, as code page 866 bytes.
#pragma once

namespace trajecta::messages {

// "\nОшибка!!! Полная окружность:\n", then the block as read.
inline constexpr char kFullCircle[] =
    "\n\x8e\xe8\xa8\xa1\xaa\xa0!!! \x8f\xae\xab\xad\xa0\xef "
    "\xae\xaa\xe0\xe3\xa6\xad\xae\xe1\xe2\xec:\n";
// "Удалите данный кадр из UP-программы!!!\n", after the block.
inline constexpr char kDeleteBlock[] =
    "\x93\xa4\xa0\xab\xa8\xe2\xa5 \xa4\xa0\xad\xad\xeb\xa9 \xaa\xa0\xa4\xe0 "
    "\xa8\xa7 UP-\xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xeb!!!\n";
// "WARNING!: в UP есть G18(XZ)- файл ", then the script's name.
inline constexpr char kArcInXz[] =
    "WARNING!: \xa2 UP \xa5\xe1\xe2\xec G18(XZ)- \xe4\xa0\xa9\xab ";
// "WARNING!: в UP есть G19(YZ)- файл ", then the script's name.
inline constexpr char kArcInYz[] =
    "WARNING!: \xa2 UP \xa5\xe1\xe2\xec G19(YZ)- \xe4\xa0\xa9\xab ";
// " использовать нельзя!)\n", after the name in both warnings.
inline constexpr char kMustNotBeUsed[] =
    " \xa8\xe1\xaf\xae\xab\xec\xa7\xae\xa2\xa0\xe2\xec \xad\xa5\xab\xec\xa7\xef!)\n";

}  // namespace trajecta::messages
