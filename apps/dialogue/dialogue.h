// The steps of the operator dialogue that both editions share: the name of
// the drawing script, the two files, the start point and the colour answer.
#pragma once

#include <optional>
#include <string>

#include "engine/converter.h"
#include "lsp/script_writer.h"
#include "platform/files.h"
#include "platform/text_io.h"

namespace trajecta::dialogue {

// The drawing script's name for a typed control-program name: the name up
// to and including a dot among its first 14 characters, else its first 8
// characters and a dot; then "lsp". At most 17 characters: bytes, or with
// `utf8` the characters of a UTF-8 name (a byte of no UTF-8 sequence
// counting as one), never cut inside one.
std::string outputNameFor(const std::string& typed, bool utf8);
// The same for a name in the system's encoding (console::utf8Names()).
std::string outputNameFor(const std::string& typed);

// The two files of a conversion with their text layers, and the writer of
// the drawing script.
struct Files {
  File input;
  File output;
  TextInput reader{input};
  TextOutput writer{output};
  std::optional<lsp::ScriptWriter> script;
};

// How askForFiles ended.
enum Opened { kBothOpen, kNoInput, kNoOutput };

// Reads the typed name, opens that control program, derives the drawing
// script's name into `outputName` and creates or empties that file,
// refusing a script that is the control program itself; writes the console
// message of a failure.
Opened askForFiles(Files& files, std::string& outputName);

// Writes the start-point heading and asks "x=", "y=" and "z="; an answer
// that is not a number, or that is missing at the end of the input, is
// taken as 0.
StartPoint askStartPoint();

// Asks the colour question, answered by one key press: true for Y or y.
bool askColour();

// Hands the rest of the script to the disk; false when any of it could not
// be written.
bool finishScript(Files& files);

// The setup of the conversion that both files and the console are lent
// to: the control program to read and the drawing script to write by the
// edition's `rules`, with the drawing script's name. The start point and
// the colour answer are the caller's to fill in.
// REQUIRES: outputName.size() < kOutputNameSize, as outputNameFor gives;
// lent once, and for as long as the conversion runs.
ConverterSetup lend(Files& files, const std::string& outputName, const EditionRules& rules);

// "\nФайл <name> записан на диск!\n", then "Для продолжения нажмите любую клавишу!\n".
void sayWritten(const std::string& outputName);

}  // namespace trajecta::dialogue
