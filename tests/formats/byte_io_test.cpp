/*
 * Writes numbers in both byte orders, reads them back with their sign, and checks that a failed
 * read leaves the reader failed.
 */
#include "fontfiles/formats/byte_io.h"

#include <gtest/gtest.h>

TEST(ByteIo, NumbersKeepTheirByteOrderAndSign) {
    const struct {
        ByteOrder order;
        Bytes expected;
    } cases[] = {{ByteOrder::Little, {0xFE, 0xFF, 4, 3, 2, 1}}, {ByteOrder::Big, {0xFF, 0xFE, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        Bytes bytes;
        ByteWriter out(bytes, c.order);
        out.U16(-2);
        out.U32(0x01020304);
        EXPECT_EQ(bytes, c.expected);

        ByteReader in(bytes, c.order);
        EXPECT_EQ(in.I16(), -2);
        EXPECT_EQ(in.U32(), 0x01020304u);
        EXPECT_TRUE(in);
    }
}

// "bc" has no closing zero, so the second string fails. Seeking back to 0 does not clear that: U8
// gives 0 although the byte there is 'a'.
TEST(ByteIo, AReadBeyondTheEndFailsForGood) {
    const Bytes bytes = {'a', 0, 'b', 'c'};
    ByteReader in(bytes);
    EXPECT_EQ(in.TakeString(), "a");
    EXPECT_EQ(in.TakeString(), "");
    in.Seek(0);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in);
}
