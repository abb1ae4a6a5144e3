/*
 * Tests how files are named, found, replaced, locked and cleared away, along with free space,
 * searches and the memory budget. Tests that need trouble at an exact moment use a ScriptedHost,
 * which acts at a chosen file operation; they begin with the first operation and move on until the
 * moment lies past the last one. Where the trouble ends a process or changes it for good, a child
 * process goes through it, and the parent then judges the exit status and the folder left behind.
 */
#include "platform/files.h"

#include <gmock/gmock.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <optional>

#include "platform/break_guard.h"
#include "platform/format.h"
#include "platform/memory.h"
#include "platform/names.h"
#include "platform/search.h"
#include "tests/support/failures.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"
#include "tests/support/signals.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(Names, AreFoundRegardlessOfCaseThroughFoldersWithBlanks) {
    Sandbox sandbox;
    // The blank and the 120 letters go far beyond a DOS 8.3 name, so these lookups cannot depend
    // on short names.
    const std::string deep = "My Fonts/" + std::string(120, 'x');
    // The two files differ only in case. An exact spelling has to win over the other one.
    PutFile(deep + "/Roman 10.Fon", "mixed");
    PutFile(deep + "/roman 10.fon", "lower");
    const auto drive = ScopedSetting("KV_DRIVE_D", sandbox.Path("My Fonts"));

    EXPECT_EQ(ReadTextFile(DosName(sandbox.Path(deep + "/roman 10.fon"))), "lower");
    // No spelling fits exactly here, and of the two candidates the one that comes first in byte
    // order is taken, capital R before small r.
    EXPECT_EQ(ReadTextFile("my fonts\\" + std::string(120, 'X') + "\\ROMAN 10.FON"), "mixed");
    // KV_DRIVE_D makes the folder stand for drive D. Drive Q has no such setting, so the next
    // lookup finds nothing.
    EXPECT_EQ(ReadTextFile("D:" + std::string(120, 'x') + "\\roman 10.fon"), "lower");
    EXPECT_EQ(ReadTextFile("q:roman 10.fon"), std::nullopt);
    // A folder is found by its name but cannot be read as a file.
    EXPECT_EQ(ReadFile("my fonts"), std::nullopt);
    EXPECT_EQ(DosName("/tmp/a b"), "C:\\tmp\\a b");
}

TEST(Names, ThatEndInADotHaveNoExtension) {
    Sandbox sandbox;
    PutFile("plain", "plain");
    PutFile("Fonts/roman", "roman");
    PutFile("Fonts/roman.fon", "house");
    // The dot at the end is dropped for folders as well as files, and after a drive letter without
    // a backslash, which means the current folder.
    for (const char* name : {"plain.", "PLAIN.", ".\\plain.", "fonts.\\..\\plain", "c:plain."})
        EXPECT_EQ(ReadTextFile(name), "plain") << name;
    // roman.fon lies beside it and must not be taken: the dot says that there is no extension, not
    // that one is to be added.
    EXPECT_EQ(ReadTextFile(DosName(sandbox.Path("Fonts/roman."))), "roman");
    // Writing drops the dot too, so the folder gains new and not a file whose name ends in a dot.
    ASSERT_TRUE(WriteTextFile("new.", "new"));
    EXPECT_THAT(FolderContents(), ElementsAre("Fonts", "new", "plain"));
}

TEST(Names, AreTakenApartAndPutTogether) {
    // The dot in dir.x belongs to the folder, so the font still counts as having no extension.
    EXPECT_EQ(AddDefaultExtension("dir.x\\font", "fon"), "dir.x\\font.fon");
    EXPECT_EQ(AddDefaultExtension("font", ".fon"), "font.fon");
    EXPECT_EQ(AddDefaultExtension("font.usp", ".fon"), "font.usp");
    // The whole path has 16 characters and fits in 30, so it is kept. Without a width only the
    // last part remains.
    EXPECT_EQ(FileNamePart("c:\\fonts\\abc.fon", 30), "c:\\fonts\\abc.fon");
    EXPECT_EQ(FileNamePart("c:\\fonts\\abc.fon"), "abc.fon");
    // After a bare drive no backslash is put in, as a:\x.fon would mean the root folder rather
    // than the drive's current one.
    EXPECT_EQ(JoinPath("a:", "x.fon"), "a:x.fon");
    EXPECT_EQ(SetPathDrive("c:glyd.$$$", 'd'), "d:glyd.$$$");
    // Only the last part of a path counts; a star in a folder name is no wildcard.
    EXPECT_FALSE(HasWildcard("a*\\b"));
}

TEST(Options, AreToldFromHostPaths) {
    // A lone /tmp passes for an option, while /tmp/a.usp below is a path.
    for (const char* option : {"/s", "-s", "/c50", "/tmp"})
        EXPECT_TRUE(IsOption(option)) << option;
    for (const char* path : {"/tmp/a.usp", "a.usp", ""})
        EXPECT_FALSE(IsOption(path)) << path;
}

TEST(Replacement, LeavesTheOldFileWhicheverOperationFails) {
    Sandbox sandbox;
    ScriptedHost host;
    const std::string content(200000, 'n');
    WithEachFailure(
        [&](const Failure& failure) {
            // Put back for each failure, since a round that succeeds leaves the new content
            // behind.
            PutFile("Font.fon", "old");
            failure.Arm(host);
            // The name is given in another case, yet must replace Font.fon and keep that spelling,
            // not make a second file.
            const bool written = WriteFile("FONT.FON", AsBytes(content));
            EXPECT_EQ(written, !host.Failed());
            // Success at one of the first four numbers would mean that the failure never struck,
            // so the loop would prove nothing.
            EXPECT_TRUE(!written || failure.number > 4);
            EXPECT_EQ(FileText("Font.fon"), written ? content : "old");
            EXPECT_THAT(FolderContents(), ElementsAre("Font.fon"));
            return host.Failed();
        },
        {Operation::File});
}

TEST(Replacement, LeavesTheOldFileWhenTheProgramIsKilled) {
    Sandbox sandbox;
    PutFile("font", "old");
    const auto killedInMidWrite = [] {
        File file("font", OpenMode::Replace);
        // The kill comes once the new bytes are flushed but before the file is committed, when
        // both old and new content exist.
        if (file.Write(Bytes(200000)) && file.Flush())
            std::raise(SIGKILL);
    };
    EXPECT_EXIT(killedInMidWrite(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(FileText("font"), "old");
}

// At each file operation of a replacement in turn, a signal that ends the program.
TEST(Replacement, LeavesNoTemporaryWheneverASignalEndsTheProgram) {
    Sandbox sandbox;
    const std::string content(200000, 'n');
    PutFile("font", "old");
    int operations = 0;
    {
        // An undisturbed replacement is run first to count its file operations, which sets how
        // many moments the loop below tries.
        ScriptedHost counter;
        ASSERT_TRUE(WriteFile("font", AsBytes(content)));
        operations = counter.fileOperations;
    }
    ASSERT_GT(operations, 3);
    // With nothing pending, a signal does what its default does.
    EXPECT_EXIT(kill(getpid(), SIGTERM), testing::KilledBySignal(SIGTERM), "");
    for (const int signal : SignalsThatEnd())
        for (int number = 1; number <= operations; ++number) {
            Sandbox attempt;
            PutFile("font", "old");
            const auto signalled = [&] {
                // As the program finds it; a checker of the build may have caught the faults. No core lands in the
                // folder.
                TakeDefaultAction(signal);
                const rlimit noCore{0, 0};
                setrlimit(RLIMIT_CORE, &noCore);
                ScriptedHost host;
                // From outside, as the C library would not raise one of its own.
                host.Meddle(Operation::File, number, [signal] { kill(getpid(), signal); });
                std::ignore = WriteFile("font", AsBytes(content));
            };
            EXPECT_EXIT(signalled(), testing::KilledBySignal(signal), "") << signal << ' ' << number;
            EXPECT_THAT(FolderContents(), ElementsAre("font")) << signal << ' ' << number;
            const std::string left = FileText("font");
            // A late signal may come when the new file already has its name, so either content is
            // right, but never a mixture or a part.
            EXPECT_TRUE(left == "old" || left == content) << number;
        }
}

std::atomic<bool> caught = false;  // by a handler of the program's own

// A signal that the program caught or ignored for a while, or before the first temporary, at each file operation of a
// replacement in turn: it is the program's own while it is, and once it is given back it deletes the temporary again.
TEST(Replacement, LeavesNoTemporaryWhenTheProgramHasHadASignalForItself) {
    const std::string content(200000, 'n');
    // Makes and finishes one replacement, so that whatever is set up for the first temporary is in
    // place before or after the case's own change of the signal.
    const auto first = [] { ASSERT_TRUE(WriteTextFile("first", "first")); };
    const struct {
        const char* name;
        int signal;
        std::function<void()> before;
        // Whether the signal must end the child. If not, the replacement has to succeed in spite
        // of it.
        bool ends;
    } cases[] = {
        {"a break guard that came and went", SIGINT,
         [&] {
             InstallBreakGuard(Hangup::Breaks);
             first();
             RemoveBreakGuard();
         },
         true},
        {"a hangup made a break and given back", SIGHUP,
         [&] {
             InstallBreakGuard(Hangup::Breaks);
             first();
             RemoveBreakGuard();
         },
         true},
        {"every ending made a break and given back", SIGUSR1,
         [&] {
             // The guard lives only until the end of this lambda, so the signals are given back
             // before the replacement under test begins.
             const ScopeGuard breaks = BreakOnEveryEnding();
             first();
         },
         true},
        {"caught after the first temporary", SIGUSR1,
         [&] {
             first();
             struct sigaction own {};
             own.sa_handler = [](int) { caught = true; };
             // System calls that the handler interrupts are taken up again, so the signal alone
             // does not make a write fail.
             own.sa_flags = SA_RESTART;
             sigaction(SIGUSR1, &own, nullptr);
         },
         false},
        {"ignored before the first temporary", SIGUSR2,
         [&] {
             std::signal(SIGUSR2, SIG_IGN);
             first();
         },
         false},
    };
    for (const auto& c : cases)
        for (int number = 1;; ++number) {
            SCOPED_TRACE(testing::Message() << c.name << ' ' << number);
            Sandbox attempt;
            PutFile("font", "old");
            // Each attempt changes how signals are handled, so it runs in a child and leaves the
            // test program and the next attempt as they were.
            const pid_t child = fork();
            if (child == 0) {
                TakeDefaultAction(c.signal);
                c.before();
                ScriptedHost host;
                host.Meddle(Operation::File, number, [&c] { kill(getpid(), c.signal); });
                const bool written = WriteFile("font", AsBytes(content));
                // 2 means that the moment lay past the last operation, 0 that the write succeeded
                // and, for SIGUSR1, that the program's own handler ran, and 1 anything else. _Exit
                // runs no destructors, so the child's copy of the sandbox does nothing on its way
                // out.
                std::_Exit(!host.Meddled() ? 2 : written && (caught || c.signal != SIGUSR1) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // Past the last operation the signal never comes.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
                break;
            if (c.ends)
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
            else
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && FileText("font") == content) << status;
            // No third name may appear: that would be a temporary left behind.
            EXPECT_THAT(FolderContents(), ElementsAre("first", "font"));
            const std::string left = FileText("font");
            EXPECT_TRUE(left == "old" || left == content);
        }
}

TEST(Replacement, KeepsLinksAndAccessAndCanBeAbandoned) {
    Sandbox sandbox;
    PutFile("real", "old");
    fs::permissions("real", fs::perms(0640));
    fs::create_symlink("real", "link");
    // This File is destroyed at the end of the statement without a commit, which abandons the
    // replacement.
    File("link", OpenMode::Replace).WriteText(std::string(100000, 'x'));
    EXPECT_EQ(FileText("real"), "old");

    // Writing through the link replaces the file it points to; the link stays a link, and the new
    // file takes over the access rights 0640.
    EXPECT_TRUE(WriteTextFile("link", "one\ntwo\n"));
    EXPECT_EQ(FileText("real"), "one\r\ntwo\r\n");
    EXPECT_EQ(fs::status("real").permissions(), fs::perms(0640));
    EXPECT_THAT(FolderContents(), ElementsAre("link", "real"));
    EXPECT_FALSE(WriteTextFile(DosName("/dev/full"), "x"));
}

// The escape \x1A ends before the z, which is no hex digit. With a letter from a to f there, the
// compiler would read it into the number.
TEST(TextFiles, TakeBothLineEndsAndStopAtTheEndMark) { EXPECT_EQ(DecodeText(AsBytes("a\r\nb\nc\x1Azz")), "a\nb\nc"); }

TEST(WorkFiles, TakeOverOnlyWhatAnEndedRunLeftAndVanish) {
    Sandbox sandbox;
    // Five files that look alike by name. Only one with the mark in the expected place may be
    // taken over: glyd.$$$ has it in front and picture.tmp at its end, while notes.tmp has it at
    // the wrong end.
    PutFile("glyd.$$$", "Mark, left by a crash");
    PutFile("font.$$$", "a font");
    PutFile("undo.tmp", "Mark too");
    PutFile("picture.tmp", "dots, then the Mark");
    PutFile("notes.tmp", "Mark, then notes");
    {
        // Taking over empties the file down to the mark, so nothing of the crashed run's text is
        // left.
        File first = CreateWorkFile("glyd.$$$", {"Mark"});
        EXPECT_EQ(first.Name(), "glyd.$$$");
        EXPECT_EQ(FileText("glyd.$$$"), "Mark");
        // Offset 4 lies just behind the four letters of the mark, which must stay whole for a
        // later run to know the file.
        EXPECT_TRUE(first.WriteAt(4, AsBytes(", mine")));
        // The first file is still open and bears the right mark, so what protects it is that its
        // run lives. The second gets a number before the extension.
        const File second = CreateWorkFile("glyd.$$$", {"Mark"});
        EXPECT_EQ(second.Name(), "glyd1.$$$");
        EXPECT_EQ(FileText("glyd1.$$$"), "Mark");
        EXPECT_EQ(FileText("glyd.$$$"), "Mark, mine");
        // The File returned here is a temporary that ends with the statement, and font1.$$$
        // vanishes with it.
        EXPECT_EQ(CreateWorkFile("font.$$$", {"Mark"}).Name(), "font1.$$$");
        // Without a mark there is no telling whose file it is, so an existing one is left alone.
        EXPECT_EQ(CreateWorkFile("undo.tmp").Name(), "undo1.tmp");
        const File atEnd = CreateWorkFile("picture.tmp", {"Mark", true});
        EXPECT_EQ(atEnd.Name(), "picture.tmp");
        EXPECT_EQ(FileText("picture.tmp"), "Mark");
        EXPECT_EQ(CreateWorkFile("notes.tmp", {"Mark", true}).Name(), "notes1.tmp");
    }
    // The end of the block closed the work files and so deleted them, those taken over included.
    // What remains was never theirs.
    EXPECT_THAT(FolderContents(), ElementsAre("font.$$$", "notes.tmp", "undo.tmp"));
    EXPECT_EQ(FileText("font.$$$"), "a font");
    EXPECT_EQ(FileText("undo.tmp"), "Mark too");
}

TEST(ScratchFiles, HaveNoNameEvenWhileTheyAreOpen) {
    Sandbox sandbox;
    File scratch(TemporaryName("rolv"), OpenMode::Scratch);
    ASSERT_TRUE(scratch);
    EXPECT_TRUE(scratch.Write(AsBytes("abcdef")));
    // abcdef becomes abXdef, so the three bytes from offset 1 are bXd.
    EXPECT_TRUE(scratch.WriteAt(2, AsBytes("X")));
    Bytes read(3);
    EXPECT_TRUE(scratch.ReadAt(1, read));
    EXPECT_EQ(AsText(read), "bXd");
    EXPECT_THAT(FolderContents(), testing::IsEmpty());
    // There is no name to take, and committing still succeeds.
    EXPECT_TRUE(scratch.Commit());
}

TEST(WorkFiles, TakeTheNameThatAnotherRunGivesUpAndShareNoneWithOneThatStarts) {
    Sandbox sandbox;
    // In the first round another holder gives up the name in the midst of the creation; in the
    // second, another one is created in that moment.
    for (const bool othersEnd : {true, false}) {
        for (int moment = 1;; ++moment) {
            ScriptedHost host;
            std::optional<File> others, started;
            if (othersEnd)
                others = CreateWorkFile("glyd.$$$", {"Mark"});
            host.Meddle(Operation::File, moment, [&] {
                if (othersEnd)
                    others.reset();
                else
                    started = CreateWorkFile("glyd.$$$", {"Mark"});
            });
            {
                const File mine = CreateWorkFile("glyd.$$$", {"Mark"});
                ASSERT_TRUE(mine) << moment;
                EXPECT_EQ(FileText(mine.Name()), "Mark");
                // Set only in the second round. Two live work files must never share a name,
                // whichever came first.
                if (started) {
                    EXPECT_NE(started->Name(), mine.Name()) << moment;
                    EXPECT_EQ(FileText(started->Name()), "Mark");
                }
                // The creation finished before the chosen moment came, so each of its operations
                // has had its turn.
                if (!host.Meddled())
                    break;
            }
            started.reset();
            others.reset();
            EXPECT_THAT(FolderContents(), ElementsAre()) << moment;
        }
    }
}

// A kill at each file operation in turn, while a work file with its mark at the end is made and filled in order.
TEST(WorkFiles, WithTheMarkAtTheEndBearItWhileTheyAreFilledAndGoOnceTheirRunHasEnded) {
    Sandbox sandbox;
    const WorkFileMark mark{"Mark", true};
    for (int moment = 1;; ++moment) {
        const pid_t child = fork();
        if (child == 0) {
            ScriptedHost host;
            // SIGKILL cannot be caught, so nothing in the child can tidy up, and the file stays as
            // that operation found it.
            host.Meddle(Operation::File, moment, [] { std::raise(SIGKILL); });
            File file = CreateWorkFile("undo.tmp", mark);
            // More than one buffer's worth, so that the pieces reach the file in several writes.
            for (const char piece : {'a', 'b', 'c'})
                file.Write(AsBytes(std::string(50000, piece)));
            const bool written = file.Flush();
            // Ended as a run that is cut short, without closing the file.
            std::_Exit(written ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A kill before the file has its name leaves nothing here. Once the name exists the mark
        // must be at the end, or later runs could not tell the file as a leftover.
        if (std::filesystem::exists("undo.tmp")) {
            EXPECT_TRUE(FileText("undo.tmp").ends_with("Mark")) << moment;
        }
        // The child reached its own exit, so the file is complete: 150000 bytes in order, with the
        // mark moved along behind them.
        if (!WIFSIGNALED(status)) {
            EXPECT_EQ(FileText("undo.tmp"),
                      std::string(50000, 'a') + std::string(50000, 'b') + std::string(50000, 'c') + "Mark");
        }
        // The child has ended, so its file is now a leftover that the removal must find.
        RemoveLeftWorkFiles("undo.tmp", mark);
        EXPECT_THAT(FolderContents(), ElementsAre()) << moment;
        if (!WIFSIGNALED(status))
            break;
    }
}

TEST(WorkFiles, ThoseThatEndedRunsLeftGoAndNoOther) {
    Sandbox sandbox;
    // Of these, undo.tmp and UNDO7.TMP are true leftovers. undo1.tmp has the mark in front instead
    // of at its end, undo3.tmp is a folder, and undo2.tmp is in use from here on.
    PutFile("undo.tmp", "contents, Mark");
    PutFile("undo1.tmp", "Mark, then a user's notes");
    PutFile("UNDO7.TMP", "Mark");
    std::filesystem::create_directory("undo3.tmp");
    PutFile("undo2.tmp", "Mark");
    const File held = CreateWorkFile("undo2.tmp", {"Mark", true});
    ASSERT_EQ(held.Name(), "undo2.tmp");
    RemoveLeftWorkFiles("undo.tmp", {"Mark", true});
    // UNDO7.TMP went although no file has the numbers 4 to 6, so a gap in the numbers does not end
    // the removal, and neither does capital spelling.
    EXPECT_THAT(FolderContents(), ElementsAre("undo1.tmp", "undo2.tmp", "undo3.tmp"));
}

// The hidden name that stands in where a file cannot be made without one, as a run that was killed outright left it.
TEST(HiddenTemporaries, ThatAKilledRunLeftGoWhenAnotherIsMadeBesideThem) {
    // A child that has ended and been waited for gives a process number that belongs to no running
    // process.
    const pid_t ended = fork();
    if (ended == 0)
        std::_Exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // Only the first may go. The second is locked, the third bears the number of this living
    // process, and the last has an extension, which the hidden names lack.
    const std::string left = Format(".kv%d-1", ended), lockedLeft = Format(".kv%d-2", ended),
                      live = Format(".kv%d-99", getpid()), other = Format(".kv%d-3.fon", ended);
    const struct {
        const char* name;
        std::function<void()> make;
        // What the operation itself leaves in the folder. Scratch and work files are gone by the
        // end of the statement that makes them.
        std::vector<std::string> made;
    } cases[] = {
        {"a replacement", [] { ASSERT_TRUE(WriteTextFile("font", "new")); }, {"font"}},
        {"a scratch file", [] { ASSERT_TRUE(File("rolv1", OpenMode::Scratch)); }, {}},
        {"a work file", [] { ASSERT_TRUE(CreateWorkFile("glyd.$$$", {"Mark"})); }, {}},
        {"the removal of work files", [] { RemoveLeftWorkFiles("glyd.$$$", {"Mark"}); }, {}},
    };
    // Where unnamed files work, a run killed between linking one and naming it left the link.
    for (const char* unnamedFiles : {"0", "1"})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " with KV_UNNAMED_FILES=" << unnamedFiles);
            const auto unnamed = ScopedSetting("KV_UNNAMED_FILES", unnamedFiles);
            Sandbox sandbox;
            for (const std::string& name : {left, lockedLeft, live, other})
                PutFile(name, "Mark");
            // flock ties the lock to this opening of the file, so it holds off another opening
            // even within the same process.
            const int lock = open(lockedLeft.c_str(), O_RDONLY);
            ASSERT_EQ(flock(lock, LOCK_EX), 0);
            c.make();
            // Closing gives up the lock, so it must not come before the operation has run.
            close(lock);
            std::vector<std::string> kept = c.made;
            kept.insert(kept.end(), {lockedLeft, live, other});
            std::ranges::sort(kept);
            EXPECT_EQ(FolderContents(), kept);
        }
}

struct Refusal {
    long call;
    int error;
};

// As on a file system that cannot do these: each such call fails with that error.
void Refuse(std::span<const Refusal> refusals) {
    // The filter is a small program that the kernel runs at each system call. It begins by loading
    // the call's number.
    std::vector<sock_filter> filter{sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const Refusal& refusal : refusals) {
        // On a match the next instruction runs and returns the error; otherwise one instruction is
        // skipped, which leads to the next comparison or, after the last, to the one that allows
        // the call.
        filter.push_back(sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(refusal.call), 0, 1));
        filter.push_back(sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | refusal.error));
    }
    filter.push_back(sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without the first setting an unprivileged process may not install a filter. Neither can be
    // undone, so this is to be called only in a child. Exit code 2 tells that the filter itself
    // could not be set.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        std::_Exit(2);
}

TEST(WorkFiles, AndReplacementsTakeTheirNamesWhereAFileSystemCannotGiveThemOneWay) {
    const struct {
        const char* name;
        const char* unnamedFiles;
        // Each case takes away the way that the one before it could still use, so the names must
        // be given by other means.
        std::vector<Refusal> refusals;
    } cases[] = {
        {"unnamed files that cannot be linked", "1", {{__NR_linkat, EPERM}}},
        {"a hidden file that cannot be moved without replacing another", "0", {{__NR_renameat2, EINVAL}}},
        {"and cannot be linked either", "0", {{__NR_renameat2, EINVAL}, {__NR_link, EPERM}, {__NR_linkat, EPERM}}},
    };
    const std::string content(200000, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        PutFile("font", "old");
        const auto unnamed = ScopedSetting("KV_UNNAMED_FILES", c.unnamedFiles);
        const pid_t child = fork();
        if (child == 0) {
            Refuse(c.refusals);
            const bool replaced = WriteFile("font", AsBytes(content));
            const File work = CreateWorkFile("glyd.$$$", {"Mark"});
            // The work file must have the very name asked for, and no hidden helper file may
            // remain beside it.
            const bool named = work.Name() == "glyd.$$$" && FileText("glyd.$$$") == "Mark" &&
                               FolderContents() == std::vector<std::string>{"font", "glyd.$$$"};
            // 3 means that the replacement failed, 4 that it worked but the work file did not come
            // out right.
            std::_Exit(replaced ? named ? 0 : 4 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(FileText("font"), content);
    }
}

// A run that clears leftovers and cannot tell that this one lives, in another container or on another machine, may take
// a hidden file in the moment between its making and its lock. One that this run then cannot lock is given up for
// another name; a file system without locks is no such case.
TEST(HiddenTemporaries, AreGivenUpWhenAnotherRunHoldsThemBeforeTheirLock) {
    const struct {
        const char* name;
        int error;
        // With EWOULDBLOCK each new name is refused as well, so the write fails in the end and the
        // old file stays. With ENOLCK it goes on without a lock.
        bool replaced;
    } cases[] = {{"held by another run", EWOULDBLOCK, false}, {"on a file system without locks", ENOLCK, true}};
    const std::string content(200000, 'n');
    const auto unnamed = ScopedSetting("KV_UNNAMED_FILES", "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox sandbox;
        PutFile("font", "old");
        const pid_t child = fork();
        if (child == 0) {
            Refuse(std::vector<Refusal>{{__NR_flock, c.error}});
            std::_Exit(WriteFile("font", AsBytes(content)) ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (c.replaced ? 0 : 3)) << status;
        EXPECT_TRUE(FileText("font") == (c.replaced ? content : "old"));
        // Given up or not, no hidden file is left behind.
        EXPECT_THAT(FolderContents(), ElementsAre("font"));
    }
}

TEST(FreeSpace, SaturatesAndIsZeroWithoutADrive) {
    const auto free = std::min<uintmax_t>(fs::space(".").available, INT32_MAX);
    // Other programs may write to the disk between the two readings, so they may differ by 64 MiB.
    // Drive 0 is the current one.
    EXPECT_NEAR(DiskFreeBytes(0), free, 1 << 26);
    // Counted from A as 1, 17 is drive Q, which does not exist here.
    EXPECT_EQ(DiskFreeBytes(17), 0);
}

TEST(Search, ListsByWildcard) {
    Sandbox sandbox;
    for (const char* name : {"d/b.OLX", "d/A.olx", "d/plain", "d/.hidden.olx", "d/sub.olx/x"})
        PutFile(name, "");
    // The order disregards case, and the hidden file and the folder sub.olx are left out though
    // both end in .olx.
    EXPECT_THAT(ListMatchingFiles("D\\*.olx"), ElementsAre("A.olx", "b.OLX"));
    // As under DOS, *.* also takes names without a dot.
    EXPECT_THAT(ListMatchingFiles("d\\*.*"), ElementsAre("A.olx", "b.OLX", "plain"));
    EXPECT_THAT(ListMatchingFiles("d\\p?a*n"), ElementsAre("plain"));
    // A missing folder gives no list at all, which differs from an empty one.
    EXPECT_EQ(ListDirectory("nowhere\\*.*"), std::nullopt);
}

TEST(Search, FollowsThePathAndFindsProgramsAsExe) {
    Sandbox sandbox;
    for (const char* name : {"one/both", "two/both", "two/tool", "two/data", "here"})
        PutFile(name, "");
    fs::permissions("two/tool", fs::perms::owner_all);
    // The empty entry between the two colons stands for the current folder.
    const auto path = ScopedSetting("PATH", "one::two/");
    EXPECT_EQ(FindOnPath("both"), "one\\both");
    // A host program has no extension, so TOOL.EXE finds the file tool. It has to be executable,
    // which is why data is not found as DATA.EXE.
    EXPECT_EQ(OpenOnPath("TOOL.EXE").Name(), "two\\TOOL.EXE");
    EXPECT_EQ(FindOnPath("DATA.EXE"), std::nullopt);
    EXPECT_EQ(FindOnPath("here"), "here");
    EXPECT_TRUE(SearchPath().ends_with(DosName(KV_DATA_DIR)));
}

TEST(Memory, ComesFromOneBudget) {
    const auto budget = ScopedSetting("KV_MEMORY", "1000");
    Block block(600);
    EXPECT_EQ(LargestFreeMemory(), 400);
    // One byte more than is left; the block comes out empty and takes nothing from the budget.
    EXPECT_FALSE(Block(401));
    // The new block is made while the old 600 are still held, so it must fit into the remaining
    // 400. The assignment then frees the old ones, leaving 600.
    block = Block(400);
    EXPECT_EQ(LargestFreeMemory(), 600);
}

}  // namespace
