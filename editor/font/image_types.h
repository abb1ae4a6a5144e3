// The three kinds of picture file, and what the editor remembers of the last one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/geometry.h"

enum class ImageType { Tiff = 5, EditFile = 6, Pcx = 7 };

struct EditBuffer;

// What of a picture was read into a character, all of it or a portion of a larger TIFF, for the picture to be written
// whole with it. Edit files are characters, not pictures.
struct PicturePortion {
    ImageType type = ImageType::Tiff;
    int code = 0;
    std::string source;   // the picture's file
    uint64_t digest = 0;  // of the file's bytes as they were read
    Size whole;           // of the picture
    Rect area;            // in the picture
    int topRow = 0;       // the file row of the area's first row
    // The area's columns of the first column of the character as the font holds it, and of the column 0 of its open
    // buffer. A character is stored cut down to its ink, and opened again from there.
    int storedColumn = 0, bufferColumn = 0;
    // Of the character as the font held it when its place was last kept, and the buffer that was opened for it. A
    // merge, a deletion, another buffer renumbered to the character or another font loaded puts something else there,
    // without keeping its place.
    uint64_t stored = 0;
    const EditBuffer* buffer = nullptr;
    // The character holds what was not read from the picture: another file was read into it, or the font was changed
    // under it.
    bool replaced = false;
    // Stored from its buffer since it was last read or written back.
    bool edited = false;
    // Why the picture cannot be written back whole, as WhyPictureNotWhole words it.
    std::optional<std::string> notWhole;
};

struct ImageDefaults {
    ImageType type = ImageType::Tiff;
    std::string lastName;
    std::string picture;  // the file named on the command line, which image mode edits and writes back
    int pictureCode = 0;  // the character that image mode edits it in
    std::optional<PicturePortion> portion;
};
ImageDefaults& CurrentImageDefaults();

// With its dot.
std::string ExtensionForType(ImageType type);
std::optional<ImageType> ImageTypeByExtension(std::string_view name);
// By a file's contents. A type that is recognised becomes the default. A TIFF or a PCX is one only when its rows can
// be read.
std::optional<ImageType> SniffImageType(ByteView file);
// Of a TIFF or a PCX whose rows cannot be read, what it is and why not, as the end of a sentence: "a PCX that cannot
// be read: it is not run-length encoded". The same of a file named as a picture that holds neither a picture nor a
// font, such as an empty one. Nothing of any other file.
std::optional<std::string> WhyPictureUnreadable(ByteView file, std::string_view name);
// Of a TIFF or a PCX that can be read, why writing it back whole would still lose some of it or change how it is shown,
// as the end of a sentence: "it holds more than one page". Nothing when it can go back whole.
std::optional<std::string> WhyPictureNotWhole(ByteView file);
