/*
 * Builds font file names from typeface code, style, map name and a size in tenths of a point, with
 * one pattern for the house kinds and another for the rest.
 */
#include "installer/menu/font_names.h"

#include "platform/text.h"

namespace {

constexpr int FIRST_LETTERED_SIZE = 1000, LAST_LETTERED_SIZE = 3599;

std::string HouseFontName(FontKind kind, const TypefaceEntry& typeface, std::string_view mapName, int tenths) {
    // Rounds to whole points with a half going down: 105 gives 10 and 106 gives 11.
    const int points = (tenths + 4) / 10;
    const char last = kind == FontKind::HouseScreen ? 'S' : 'N';
    if (ToUpper(typeface.Style()) == 'R')
        return Format("%2.2s%2.2s%d.FO%c", typeface.Code(), mapName, points, last);
    return Format("%2.2s%2.2s%c%d.FO%c", typeface.Code(), mapName, typeface.Style(), points, last);
}

std::string SoftFontSize(FontKind kind, int tenths) {
    if (tenths < FIRST_LETTERED_SIZE)
        return Format("%03d", tenths);
    // Each letter covers ten points, so 3599 gives Z99. Larger sizes get '_', because AddFont asks
    // for the name before it refuses the size.
    const int letter = SizeHasName(kind, tenths) ? 'A' + (tenths - FIRST_LETTERED_SIZE) / 100 : '_';
    return kind == FontKind::SoftScreen ? Format("%c%d", letter, tenths % 100) : Format("%c%02d", letter, tenths % 100);
}

}  // namespace

bool SizeHasName(FontKind kind, int tenths) { return IsHouseKind(kind) || tenths <= LAST_LETTERED_SIZE; }

std::string FontFileName(FontKind kind, const TypefaceEntry& typeface, std::string_view mapName, int tenths) {
    if (IsHouseKind(kind))
        return HouseFontName(kind, typeface, mapName, tenths);
    const char last = kind == FontKind::Portrait ? 'P' : kind == FontKind::Landscape ? 'L' : 'S';
    // Code AB, style R, map CD.QMF and 120 tenths give AB120RPN.CDP for Portrait.
    return Format("%2.2s%s%cPN.%2.2s%c", typeface.Code(), SoftFontSize(kind, tenths), typeface.Style(), mapName, last);
}
