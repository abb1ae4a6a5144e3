#include "framework/system/records.h"

#include <algorithm>

#include "framework/dialogs/messages.h"

void ReportBadTag(int errorNumber) { ReportProgramError(errorNumber); }

int DestroyErrorNumber(RecordMagic tag) {
    using enum RecordMagic;
    constexpr RecordMagic FROM_ERROR_1[] = {RectNode,     ClipPiece, EditWindow, ScreenArea, EditBuffer,
                                            PullDownMenu, MenuBar,   Raster,     DialogBox,  ViewNode};
    return static_cast<int>(std::ranges::find(FROM_ERROR_1, tag) - FROM_ERROR_1) + 1;
}

std::string_view NextToken(std::string_view& rest, char delimiter) {
    rest.remove_prefix(std::min(rest.find_first_not_of(delimiter), rest.size()));
    const std::string_view token = rest.substr(0, rest.find(delimiter));
    rest.remove_prefix(token.size());
    return token;
}
