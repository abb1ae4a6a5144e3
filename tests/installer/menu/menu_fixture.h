// A folder to install in, with a catalogue, outlines, maps and a generator of its own on the PATH.
#pragma once

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "installer/generator/outline_file.h"
#include "installer/menu/installer.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

struct MenuFixture : testing::Test {
    MenuFixture() {
        PutProgram("kit/RGX", "");
        PutFile("kit/OTIX.DAT", "0001 TR B Bold Serif:5\r\n0002 TR I Italic Serif:5\r\n0003 HV R Sans:4\r\n");
        for (const int id : {1, 2, 3})
            PutOutline(id);
        PutFile("kit/US.QMF", "0U: ASCII\n65 65\n66 70\n");
        PutFile("kit/PC.QMF", "10U PC-8\n1 9786\n");
    }

    static void PutOutline(int id) {
        PutFile(Format("kit/FACE%04d.OLX", id), OutlineFileBytes({Format("Outline number %d", id), AsBytes("font")}));
    }

    static void PutDatedProgram(const std::string& path, int year, int month, int day) {
        PutProgram(path, "");
        // A tm counts months from 0 and years from 1900, so 1987, 12, 31 becomes 87, 11, 31. Noon
        // keeps a daylight saving shift of an hour from moving the date.
        std::tm noon{.tm_hour = 12, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900};
        const timespec times[] = {{std::mktime(&noon)}, {std::mktime(&noon)}};
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // The arguments are separated by blanks.
    Outcome Run(std::string_view commandLine = "") {
        // Splitting at blanks alone leaves a newline inside its argument, and gives no way to pass
        // an argument that holds a blank.
        const Outcome outcome = RunEntry(InstallerMain, Split(commandLine, ' '));
        EXPECT_TRUE(host.Finished());
        return outcome;
    }

    static std::string Batch() { return ReadTextFile("OTIXTMP.BAT").value_or("no batch file"); }
    static std::vector<std::string> Fonts() { return Split(ReadTextFile("OTIXFNTS.DAT").value_or("no list"), '\n'); }

    // The sandbox has to come first: PATH is set to the relative name kit, and the constructor
    // body, which runs after these members are built, puts its files down by relative names too.
    // Being destroyed last, the sandbox also outlives the settings and the host.
    Sandbox sandbox;
    ScopeGuard path = ScopedSetting("PATH", "kit"), outlines = ScopedSetting("OLXDIR", "");
    ScriptedHost host;
};
