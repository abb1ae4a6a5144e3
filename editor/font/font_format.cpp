/*
 * Settles a font's format from two clues, the extension of its name and the bytes of the file. A
 * name without an extension takes the format of the working font, so the same name can give
 * different answers as that font changes.
 */
#include "editor/font/font_format.h"

#include "fontfiles/formats/house_font.h"
#include "fontfiles/formats/soft_font.h"
#include "framework/dialogs/messages.h"
#include "framework/system/file_search.h"
#include "platform/names.h"
#include "platform/text.h"

std::string FontExtension(std::string_view name) {
    // The folders go first, so that a dot in a folder's name is not taken for the start of an
    // extension.
    const std::string filePart = FileNamePart(name);
    const size_t dot = filePart.rfind('.');
    return dot == std::string::npos ? "" : LowercaseString(filePart.substr(dot + 1));
}

FontFormat FormatFromExtension(std::string_view name) {
    const std::string extension = FontExtension(name);
    if (extension.empty())
        return WorkingFont().format;
    if (extension == "fon")
        return FontFormat::House;
    // The third letter gives the orientation: "usl" is landscape, "usp" portrait. Any other
    // extension, even a shorter one, counts as portrait.
    return extension.size() >= 3 && extension[2] == 'l' ? FontFormat::HpLandscape : FontFormat::HpPortrait;
}

std::string DefaultFontExtension() {
    const EditedFont& font = WorkingFont();
    if (!IsHpFormat(font.format))
        return ".fon";
    // Kept without its dot, and preferred so that a font goes on using the extension it had.
    if (!font.savedExtension.empty())
        return '.' + font.savedExtension;
    return font.format == FontFormat::HpPortrait ? ".usp" : ".usl";
}

std::string_view FontFormatName(FontFormat format) {
    if (!IsHpFormat(format))
        return "Kestrevon font format";
    return format == FontFormat::HpPortrait ? "HP portrait format" : "HP landscape format";
}

std::optional<FontFormat> DetectFontFormat(ByteView file, std::string_view name) {
    const FontFormat named = FormatFromExtension(name);
    if (CheckHouseSignature(file)) {
        if (IsHpFormat(named))
            ShowWarning(
                Format("%s is Kestrevon font with an HP extension.  Using Kestrevon format.", NameForMessage(name)));
        return FontFormat::House;
    }
    if (!IsSoftFont(file))
        return std::nullopt;
    if (named == FontFormat::House)
        ShowWarning(Format("%s is HP Soft font with Kestrevon extension.  Using HP format.", NameForMessage(name)));
    // A house extension says nothing about orientation, so portrait is assumed.
    return IsHpFormat(named) ? named : FontFormat::HpPortrait;
}
