// The texts of the operator dialogue, as code page 866 bytes.
#pragma once

#include "platform/cp866_text.h"

namespace trajecta::texts {

inline constexpr auto& kBanner = cp866<
    u8"\tПрограмма - декодировщик (trajecta, (c) 2026 the trajecta authors)\n"
    u8"\n"
    u8" - переводит UP-программу стойки Н33 в траекторию движения центра\n"
    u8"   фрезы для просмотра и редактирования в системе CAD ACAD R14.\n"
    u8" ===============================================\n"
    u8"\n">;

inline constexpr auto& kAskName = cp866<u8"\nВВЕДИТЕ ИМЯ ВХОДНОГО ФАЙЛА (максимум 15 символов):...\n">;
// The first edition's.
inline constexpr auto& kAskNameShort = cp866<u8"\nВВЕДИТЕ ИМЯ ВХОДНОГО ФАЙЛА:\n">;

inline constexpr auto& kInputNotFound = cp866<u8" Входной файл не найден!\n">;
inline constexpr auto& kCannotWrite = cp866<u8"Не может записать выходной файл !\n">;

// After a line feed in the second edition and without one in the first.
inline constexpr auto& kAskStart = cp866<u8"Введите координаты начальной точки:\n">;

inline constexpr auto& kAskColour = cp866<u8"\nЦвет по инструменту (Y/N)?\n">;

// Before and after the script's name.
inline constexpr auto& kWrittenBefore = cp866<u8"\nФайл ">;
inline constexpr auto& kWrittenAfter = cp866<u8" записан на диск!\n">;
inline constexpr auto& kPressAKey = cp866<u8"Для продолжения нажмите любую клавишу!\n">;

}  // namespace trajecta::texts
