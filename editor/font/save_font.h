// Writing the working font to a font file.
#pragma once

#include "framework/system/status.h"

enum class SaveOccasion {
    Command,            // always
    BeforeLoad,         // when work is unsaved and the user wants it
    BeforeStartUpLoad,  // when work is unsaved
};

// Done also when there was nothing to save, or the user declined. Any failure leaves the target as it was.
Status SaveFont(SaveOccasion occasion);
