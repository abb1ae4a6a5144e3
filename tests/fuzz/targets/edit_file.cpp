/*
 * Decodes the input as an edit file and, if that works, requires its dots to survive being encoded
 * and decoded again.
 */
#include "fontfiles/formats/edit_file.h"
#include "tests/fuzz/fuzz.h"

std::vector<Bytes> Seeds() { return {BytesOf("1 -2 11\n\r ***\n\r\n\r*  *\n\r\x1A")}; }

void Fuzz(ByteView input) {
    IsEditFile(input);
    const DecodedEditFile read = DecodeEditFile(input);
    if (read.status == EditFileStatus::Read)
        Require(DecodeEditFile(AsBytes(EncodeEditFile(read.picture))).picture.dots == read.picture.dots,
                "the dots can be written as they were read");
}
