// The console as the operator dialogue uses it: text out, words and numbers
// from the standard input, single key presses from the console itself.
#pragma once

#include <cstring>
#include <string>

#include "platform/text_io.h"

namespace trajecta::console {

// Sets the console up, once, before the first text is written: decides
// the encoding the texts go out in. On POSIX it takes the locale of the
// environment for character types (setlocale(LC_CTYPE, "")): under a UTF-8
// locale the texts go out as UTF-8, under any other as they are. On Windows
// the texts go to a console as its own characters, whatever its code page,
// and to a file or a pipe as they are. Without it, texts go out as they are.
void begin();

// True when the system's encoding of file names is UTF-8 and a name's
// characters are counted as UTF-8 (on POSIX under a UTF-8 locale, on
// Windows always); false when a name's bytes are its characters.
bool utf8Names();

// A ByteSink over the standard output, for the converter's messages: its
// write takes code page 866 text, its writeName a file name, both shown as
// write and writeName below show them.
ByteSink& output();

// Writes `text`, code page 866 bytes, to the standard output in the
// console's encoding. Everything written is on the console before any read
// below waits for the operator.
inline void write(const char* text, long size) { output().write(text, size); }
inline void write(const char* text) { write(text, long(std::strlen(text))); }
// Writes a file name, in the system's own encoding, to the standard output:
// on POSIX its bytes as they are; on Windows, UTF-8, to a console as its
// characters and to a file or a pipe as code page 866 ('?' for a character
// that code page 866 lacks).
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

// Reads one word as readWord does, a file name, and gives it in the
// system's encoding of names: on POSIX the bytes as typed; on Windows
// UTF-8, from the characters typed in a console, or from the code page 866
// bytes of a redirected standard input.
bool readName(std::string& name);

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
