/*
 * Sends bytes through ports whose destinations come from KV_ settings, then looks at what reached
 * the file, pipe or terminal at the other end. Send is judged by the count it returns: the full
 * length on success, 0 where nothing was taken, and something between when a reader stalls.
 */
#include "platform/ports.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

namespace {

constexpr Duration PATIENCE = std::chrono::seconds(1);
// Bytes that text handling would alter or stop at, such as a zero, a line feed and Ctrl-Z.
const Bytes RASTER{0, '\n', '\r', 0x1A, 0xFF};

Bytes Received(int descriptor) {
    Bytes bytes(100);
    // A failed read gives -1, which resize would take as an enormous size, hence the floor of 0.
    bytes.resize(std::max<ssize_t>(read(descriptor, bytes.data(), bytes.size()), 0));
    return bytes;
}

}  // namespace

TEST(Ports, ANamedFileIsAddedToAndTheStandardOneStartsAfresh) {
    const Sandbox sandbox;
    const auto named = ScopedSetting("KV_LPT2", sandbox.Path("paper")), unset = ScopedSetting("KV_PRN", "");
    for (int run = 0; run < 2; ++run) {
        // The argument counts from 0 and the setting from 1, so port 1 goes by KV_LPT2.
        EXPECT_EQ(Port::Parallel(1).Send(AsBytes("a\n"), PATIENCE), 2u);
        EXPECT_EQ(Port::StandardPrinter().Send(RASTER, PATIENCE), RASTER.size());
    }
    EXPECT_EQ(FileText("paper"), "a\na\n");
    EXPECT_EQ(FileBytes("PRN.PCL"), RASTER);
}

TEST(Ports, WhatIsMissingOrFullTakesNothing) {
    const Sandbox sandbox;
    // /dev/full opens normally but refuses each write for lack of space; the other two names fail
    // for a missing file or folder.
    for (const std::string name : {"/dev/shm/no printer", "/dev/full", "no/folder"}) {
        const auto setting = ScopedSetting("KV_LPT1", name);
        EXPECT_EQ(Port::Parallel(0).Send(RASTER, PATIENCE), 0u) << name;
    }
}

TEST(Ports, APipeNeverHangsOrEndsTheProgram) {
    const Sandbox sandbox;
    ScriptedHost host;
    const auto setting = ScopedSetting("KV_LPT1", "pipe");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    Port port = Port::Parallel(0);
    // An ordinary open of a pipe for writing blocks until a reader comes, so this would hang if
    // the port waited for one.
    EXPECT_EQ(port.Send(RASTER, PATIENCE), 0u) << "no reader yet";

    const int reader = open("pipe", O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(port.Send(RASTER, PATIENCE), RASTER.size());
    EXPECT_EQ(Received(reader), RASTER);
    // 4 MiB is more than a pipe holds by default, so with nobody reading only part can go in.
    const Bytes flood(4 << 20);
    EXPECT_LT(port.Send(flood, PATIENCE), flood.size()) << "a reader that has stalled";
    EXPECT_GE(host.Now(), PATIENCE);

    close(reader);
    // Writing to a pipe without readers raises SIGPIPE, which by default ends the process.
    EXPECT_EQ(port.Send(RASTER, PATIENCE), 0u) << "a reader that has gone";
}

TEST(Ports, ASerialLineTranslatesNothing) {
    const int printer = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(printer >= 0 && grantpt(printer) == 0 && unlockpt(printer) == 0);
    const auto setting = ScopedSetting("KV_COM1", ptsname(printer));
    Port port = Port::Serial(0);
    ASSERT_EQ(port.Send(RASTER, PATIENCE), RASTER.size());
    // A terminal by default turns '\n' into "\r\n" on output, which would make six bytes of these
    // five.
    EXPECT_EQ(Received(printer), RASTER);
    close(printer);
}
