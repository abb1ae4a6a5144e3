// Reading and storing single characters of the working font.
#pragma once

#include "fontfiles/formats/dot_rows.h"
#include "framework/system/status.h"

// The working font numbers rows so that band k begins at row 8k. The baseline is then this row.
constexpr int BASELINE_FILE_ROW = 7;

struct CharBitmap {
    DotRows dots;  // empty for a character that only advances
    int left = 0, right = 0;
    int topRow = 0;  // a file row
};

enum class CharState { Ink, AdvanceOnly, Undefined, TooLarge, ReadError };

struct ReadChar : CharBitmap {
    CharState state = CharState::Undefined;
    Size size;  // also of one that is too large, and then has no dots
};

enum class Messages { No, Yes };

// A character that is open comes from its buffer, saved or not.
ReadChar ReadCharBitmap(int code, Messages messages);
// As the font holds it, whether it is open or not.
ReadChar ReadStoredChar(int code);

enum class WhenEmpty { Keep, Undefine };

// Done with ink, DoneBlank without, DoneOtherwise when there was neither ink nor a bearing. After a failure the font
// holds the character as it was. An open buffer of the code is not touched.
Status StoreCharBitmap(int code, const CharBitmap& character, WhenEmpty whenEmpty);
