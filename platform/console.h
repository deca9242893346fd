// The console as the operator dialogue uses it: text out, words and numbers
// from the standard input, single key presses from the console itself.
#pragma once

#include <cstring>
#include <string>

#include "platform/text_io.h"

namespace trajecta::console {

// Sets the console up, once, before the first text is written.
void begin();

// A ByteSink over the standard output, for the converter's messages.
ByteSink& output();

// Writes `text`, code page 866 bytes, to the standard output. Everything
// written is on the console before any read below waits for the operator.
inline void write(const char* text, long size) { output().write(text, size); }
inline void write(const char* text) { write(text, long(std::strlen(text))); }
// Writes a file name, in the system's own encoding, to the standard output.
void writeName(const char* name);
// The same two to the standard error, written at once.
void writeError(const char* text);
void writeErrorName(const char* name);

// True when the program runs in a console window of its own, which closes
// as soon as it ends (a Windows program started from Explorer).
bool ownWindow();

// Reads one word from the standard input: white space, line feeds
// included, is skipped before it, and it ends before the next white space,
// which stays pending with the rest of the line. Held whole, however long.
// Gives false, with `word` empty, when the input ends before a word.
bool readWord(std::string& word);

// Reads one decimal number as scanf's "%f" does: white space skipped, then
// a sign, digits, a point (whatever the locale) and an exponent; `value`
// becomes the nearest float. Gives false, `value` untouched, when no number
// stands there; the text that is not a number stays pending.
bool readNumber(float& value);

// What readKey gives when there is no console to read a key from.
constexpr int kNoKey = -1;

// Reads one key press from the console itself, also when the standard input
// is redirected: no echo, no Enter awaited. Gives the key's code (Enter 13,
// the space bar 32); for a function, cursor or editing key, the first part
// of its two-part code: 0 for F1 to F10, 224 for the others. Gives kNoKey
// at once when there is no console. The console's mode is always restored.
int readKey();

}  // namespace trajecta::console
