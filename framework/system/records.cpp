/*
 * Supplies the untemplated parts of the tagged records, and a small tokenizer.
 */
#include "framework/system/records.h"

#include <algorithm>

#include "framework/dialogs/messages.h"

void ReportBadTag(int errorNumber) { ReportProgramError(errorNumber); }

int DestroyErrorNumber(RecordMagic tag) {
    switch (tag) {
    case RecordMagic::ClipPiece: return 2;
    case RecordMagic::EditWindow: return 3;
    case RecordMagic::EditBuffer: return 5;
    case RecordMagic::PullDownMenu: return 6;
    case RecordMagic::MenuBar: return 7;
    case RecordMagic::Raster: return 8;
    case RecordMagic::DialogBox: return 9;
    }
    // Reached only by a value that is none of the tags.
    return 0;
}

std::string_view NextToken(std::string_view& rest, char delimiter) {
    // Runs of delimiters count as one, so "a,,b" yields "a" and "b"; the delimiter after a token
    // stays in rest until the next call.
    rest.remove_prefix(std::min(rest.find_first_not_of(delimiter), rest.size()));
    const std::string_view token = rest.substr(0, rest.find(delimiter));
    rest.remove_prefix(token.size());
    return token;
}
