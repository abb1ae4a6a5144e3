/*
 * Makes repeatable sample bitmaps and passes data through shell commands for comparison with other
 * programs.
 */
#include "tests/support/netpbm.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/format.h"
#include "tests/support/sandbox.h"

Bytes SampleRows(Size size) {
    std::minstd_rand random(size.width);
    const int length = BytesForDots(size.width);
    Bytes rows;
    for (int y = 0; y < size.height; ++y) {
        // Every fourth row has a mean of 1 and is pure noise; row 7 has 1 + 3 * 7 = 22, so a byte
        // repeats about 22 times.
        const unsigned meanRun = 1 + y % 4 * y;
        for (int x = 0; x < length; ++x)
            rows.push_back(x == 0 || random() % meanRun == 0 ? static_cast<uint8_t>(random() >> 8) : rows.back());
        // Clears the padding bits: a width of 12 in two bytes gives the mask 0xF0.
        rows.back() &= static_cast<uint8_t>(0xFF << (8 * length - size.width));
    }
    return rows;
}

std::string Pbm(Size size, ByteView rows) {
    return Format("P4\n%d %d\n", size.width, size.height).append(AsText(rows));
}

std::string Piped(const std::string& command, const std::string& input) {
    const Outcome outcome = RunCommand({"sh", "-c", command}, input);
    EXPECT_EQ(outcome.status, 0) << command << ": " << outcome.err;
    return outcome.out;
}
