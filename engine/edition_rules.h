// The points in which the two editions of the converter differ. Everything
// not named here is the same in both.
#pragma once

namespace trajecta {

struct EditionRules {
  // Spaces between "_E" and the end point of a clockwise and of a
  // counter-clockwise arc record of the script.
  const char* clockwiseArcGap;
  const char* counterClockwiseArcGap;
  // The chain-restart record's block comment in the script zero-filled to
  // three digits.
  bool restartCommentZeroFilled;
  // An arc block in the XZ or YZ plane is reported at once and then ends
  // like a drawn block (previous := current, chainBroken := 0), instead of
  // handing its code back and leaving both as they were.
  bool offPlaneArcEndsAsDrawn;
  // Every LINE command closed exactly once, whatever the program. False
  // keeps the bare close and reopen conditions of the chain rules, which
  // unbalance the script for some programs; only the tests use it, to show
  // that the balanced form changes nothing where those were already sound.
  bool balancedLines;
};

extern const EditionRules kSecondEdition;
extern const EditionRules kFirstEdition;

}  // namespace trajecta
