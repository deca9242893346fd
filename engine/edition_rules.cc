/*
 * Holds the two rule sets that a Converter's rules can point to; the header's extern declarations
 * give them the external linkage that const alone would not.
 */
#include "engine/edition_rules.h"

namespace trajecta {

const EditionRules kSecondEdition = {
    .clockwiseArcGap = "      ",
    .counterClockwiseArcGap = "       ",
    .restartCommentZeroFilled = false,
    .offPlaneArcEndsAsDrawn = false,
    .balancedLines = true,
};

const EditionRules kFirstEdition = {
    .clockwiseArcGap = " ",
    .counterClockwiseArcGap = " ",
    .restartCommentZeroFilled = true,
    .offPlaneArcEndsAsDrawn = true,
    .balancedLines = true,
};

}  // namespace trajecta
