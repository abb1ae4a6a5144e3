#include "fontfiles/formats/edit_file.h"
#include "fontfiles/formats/pcx.h"
#include "fontfiles/formats/tiff.h"
#include "framework/dialogs/dialog_box.h"
#include "tests/fuzz/editor_user.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() {
    const DotRows dots = CharOfPicture(SeedFont().at('A')).dots;
    Bytes tiff = TiffWriteHeader(dots.size, "1 2 9");
    tiff.insert(tiff.end(), dots.bytes.begin(), dots.bytes.end());
    return {HouseFontBytes(SeedFont()),
            HouseFontBytes(SeedFont(), 2),
            SoftFontBytes(SeedFont()),
            SoftFontBytes(SeedFont(), ORIENTATION_LANDSCAPE),
            tiff,
            EncodePcx(dots),
            BytesOf(EncodeEditFile({{1, 2, 9}, dots}))};
}

// The file is opened as a font or a picture, whichever it is, and then worked on, printed and saved in each format.
void Fuzz(ByteView input) {
    constexpr std::string_view COMMANDS[] = {
        "wg",        "ci",        "mb1\r1\r", ">", "ptAp\r", "fmin.usp\r\r\r", "fwA\r\ra.tif\r",
        "fsa.fon\r", "fsa.usp\r", "fsa.usl\r"};
    // To whatever box comes up, in turn.
    constexpr std::string_view ANSWERS[] = {"y", "c", "\r", "\r", "\r", "\r", "\x1b"};
    PutFile("in.usp", input);
    size_t command = 0, answer = 0;
    RunEditor({"in.usp", "A"}, {.act = [&] {
                  if (MainDialogBox().showCount > 0)
                      return QueueText(ANSWERS[answer++ % std::size(ANSWERS)]), answer < 100;
                  answer = 0;
                  return command < std::size(COMMANDS) && (QueueText(COMMANDS[command++]), true);
              }});
}
