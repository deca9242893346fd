// The texts of the reader's notes, as code page 866 bytes: pieces that
// describe() puts together with the words concerned.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::notes {

// The word itself comes first in double quotes, so this piece opens with a colon; the letter goes
// in after it and its capital after the second piece: x100 asks for X.
inline constexpr auto& kSmallLetter1 = cp866<u8": строчная буква ">;
inline constexpr auto& kSmallLetter2 = cp866<u8" - не адрес (нужна ">;
inline constexpr auto& kSmallLetter3 = cp866<u8"), слово пропущено">;
inline constexpr auto& kCyrillicLetter1 = cp866<u8": русская буква ">;
inline constexpr auto& kCyrillicLetter2 = cp866<u8" вместо латинской ">;
// Used just for byte 0x92, the one letter for which cyrillicStandsFor gives two Latin letters, T
// and N.
inline constexpr auto& kOr = cp866<u8" или ">;
inline constexpr auto& kWordSkipped = cp866<u8", слово пропущено">;
inline constexpr auto& kSpaceAfterAddress = cp866<u8": пробел после адреса ">;
inline constexpr auto& kWordNotRead1 = cp866<u8" пропущено: первая ">;
inline constexpr auto& kWordNotRead2 = cp866<u8" в кадре стоит без числа">;
inline constexpr auto& kSecondWord1 = cp866<u8" пропущено: слово ">;
inline constexpr auto& kSecondWord2 = cp866<u8" в кадре уже есть, считается первое">;
// The bytes read follow, letter included. For X12-5 that is X12, and the cut-short pair then
// quotes the rest, -5; for X1O0 it is X1, and kZeroAsO takes the place of that pair.
inline constexpr auto& kRead = cp866<u8": прочитано ">;
inline constexpr auto& kCutShort1 = cp866<u8", остаток \"">;
inline constexpr auto& kCutShort2 = cp866<u8"\" пропущен">;
inline constexpr auto& kZeroAsO = cp866<u8"; буква O после цифр - может быть, вместо нуля">;
inline constexpr auto& kNoNumber = cp866<u8": в слове нет числа, читается 0">;
// The number between the pieces is the 0-based column plus one, so a block starting at column 97
// is told as 98.
inline constexpr auto& kLineCut1 = cp866<u8"строка длиннее 97 знаков: с ">;
inline constexpr auto& kLineCut2 = cp866<u8"-го знака читается как отдельный кадр">;
inline constexpr auto& kRapid = cp866<u8": ускоренный ход начерчен как рабочий">;
inline constexpr auto& kCompensation = cp866<
    u8": коррекция на радиус фрезы не применяется, начерчен запрограммированный путь">;
inline constexpr auto& kAbsolute = cp866<
    u8": абсолютный отсчёт не применяется, числа читаются как приращения">;
inline constexpr auto& kIncremental = cp866<u8": числа и так читаются как приращения">;
// Also the fallback in describe() for a detail beyond kGIncremental.
inline constexpr auto& kNotActedOn = cp866<u8": функция не выполняется">;
inline constexpr auto& kToolChange1 = cp866<
    u8"смена инструмента: ход кадра на чертеже не показан, путь прыгает от ">;
inline constexpr auto& kToolChange2 = cp866<u8" до ">;
inline constexpr auto& kDwell1 = cp866<u8"выдержка G4: X не учитывается, ход по ">;
// Put in only when the dwell block has both Y and Z.
inline constexpr auto& kAnd = cp866<u8" и ">;
inline constexpr auto& kDwell2 = cp866<u8" остаётся и на чертеже не показан">;

}  // namespace trajecta::notes
