// From the bytes of a picture file to a character, with the questions and messages on the way.
#pragma once

#include "editor/characters/char_store.h"
#include "editor/font/image_types.h"

struct ReadImage {
    // Done; ReadError, which the caller reports unless it has been told; or Abandoned, by the user or after a message.
    Status status;
    CharBitmap character{};
    bool told = false;
    std::optional<PicturePortion> portion;  // of a TIFF or PCX, without its code, source and digest
};

// Of a TIFF that is larger than any bitmap the user chooses a portion, by default one of the given size.
ReadImage ReadCharImage(ByteView file, ImageType type, Size defaultPortion);
