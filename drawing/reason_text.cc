/*
 * Gives the text for a block that draws nothing by using its Omitted value as an index into one of
 * two tables, built from the same literals, one per encoding.
 */
#include "drawing/reason_text.h"

#include "platform/cp866_text.h"

namespace trajecta::drawing {

namespace {

// By Omitted.
constexpr Utf8Literal kFullCircle = u8"полная окружность";
constexpr Utf8Literal kArcInXz = u8"дуга в плоскости XZ";
constexpr Utf8Literal kArcInYz = u8"дуга в плоскости YZ";
constexpr Utf8Literal kArcCannotBeDrawn = u8"дугу не построить по её значениям в сценарии";
constexpr Utf8Literal kOutOfRange = u8"число вне пределов чисел с плавающей точкой";

// Both tables must list the texts in the order of Omitted's values, as the lookups below do no
// range check.
constexpr const char* kUtf8[] = {utf8<kFullCircle>, utf8<kArcInXz>, utf8<kArcInYz>, utf8<kArcCannotBeDrawn>,
                                 utf8<kOutOfRange>};
constexpr const char* kCp866[] = {cp866<kFullCircle>, cp866<kArcInXz>, cp866<kArcInYz>,
                                  cp866<kArcCannotBeDrawn>, cp866<kOutOfRange>};
// This pins the last reason to index 4; the order of those before it is kept by hand.
static_assert(int(Omitted::kOutOfRange) == 4, "a text for every reason");

}  // namespace

const char* reasonText(Omitted reason) { return kUtf8[int(reason)]; }

const char* reasonTextCp866(Omitted reason) { return kCp866[int(reason)]; }

}  // namespace trajecta::drawing
