/*
 * Turns a character's placement into three numbers in text and back; a description is taken whole
 * or not at all.
 */
#include "fontfiles/formats/placement.h"

#include <cstdint>
#include <utility>

#include "platform/format.h"
#include "platform/text.h"

std::string DescribePlacement(Placement placement) {
    return Format("%d %d %d", placement.leftBearing, placement.rightBearing, placement.topRow);
}

Placement PlacementOf(std::string_view description, int height) {
    constexpr int BASELINE_ROW = 7;
    // A picture 16 rows high gets 23 as its top row, so its lowest row is 8.
    const Placement standing{.topRow = height + BASELINE_ROW};
    Placement placement;
    for (int* field : {&placement.leftBearing, &placement.rightBearing, &placement.topRow}) {
        const auto number = TakeInteger(description);
        if (!number || !std::in_range<int16_t>(*number))
            return standing;
        *field = *number;
    }
    return Trimmed(description).empty() ? placement : standing;
}
