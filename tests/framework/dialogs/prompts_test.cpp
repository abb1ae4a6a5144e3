#include "framework/dialogs/prompts.h"

#include "framework/dialogs/choice.h"
#include "tests/framework/dialogs/dialog_fixture.h"

namespace {

using Prompts = DialogFixture;

TEST_F(Prompts, ReadNumbers) {
    using enum NumberKind;
    const struct {
        NumberKind kind;
        std::string keys;
        CommandCode code;
        int value;
        size_t beeps;
    } cases[] = {
        {Signed, "123456\r", EV_NONE, 12345, 1}, {Signed, "-4x2\r", EV_NONE, -42, 1},
        {Signed, "-\r", EV_NONE, 0, 0},          {Signed, "\b78\b\r", EV_NONE, 7, 1},
        {Signed, "\r", EV_DEFAULT, 0, 0},        {Signed, "5\x1b", EV_ABORT, 0, 0},
        {Unsigned, "-5\r", EV_NONE, 5, 1},       {Unsigned, "65536\r 65535\r", EV_NONE, 65535, 0},
    };
    for (const auto& c : cases) {
        host.Type(c.keys);
        const auto answer = PromptNumber("How many?", c.kind);
        EXPECT_EQ(std::tuple(answer.code, answer.value, TakeBeeps()), std::tuple(c.code, c.value, c.beeps)) << c.keys;
    }
    host.Type("32768\r").Sees("Value entered was out of").Type(" ").Sees("How many?").Type("1\r");
    EXPECT_EQ(PromptNumber("How many?", Signed).value, 1);
    host.Type("-12.5\r.\r");
    EXPECT_EQ(PromptDecimal("Size?").ValueOr(3), -12.5);
    EXPECT_EQ(PromptDecimal("Size?").ValueOr(3), 3);
}

TEST_F(Prompts, TakeButtonsOnlyWhereAllowed) {
    host.Key(KEY_INSERT).Type("\r").Click({5, 5}, Button::Right).Key(KEY_LEFT).Click({5, 5});
    EXPECT_EQ(PromptText("Name?", 9, {.left = true}).code, EV_LEFT);
    EXPECT_EQ(TakeBeeps(), 3u);
    host.Click({5, 5}).Key(KEY_INSERT);
    EXPECT_EQ(PromptText("Name?", 9, {.right = true}).code, EV_RIGHT);
    EXPECT_EQ(TakeBeeps(), 1u);
}

TEST_F(Prompts, AskAgainOutsideTheRange) {
    host.Type("\r8\r").Sees("Weight must be between -7 and").Type("-7\r");
    EXPECT_EQ(AskNumber(-7, 7, "Weight?", {}, "Weight").value, -7);
    EXPECT_EQ(TakeBeeps(), 1u);
}

TEST_F(Prompts, ReadPairs) {
    host.Sees("x ->").Type("70000\r 3\r").Sees("y ->").Type("\r4\r\x1b");
    EXPECT_EQ(PromptNumberPair("Where?", NumberKind::Signed, {1, 2}), (Point{3, 2}));
    EXPECT_EQ(PromptNumberPair("Where?", NumberKind::Signed), std::nullopt);

    const NumberQuestion width{"Width?", "Width", 1, 25, 5}, height{"Height?", "Height", 1, 25, 6};
    host.Sees("(default 5)").Type("\r").Sees("(default 6)").Type("9\r\x1b");
    EXPECT_EQ(AskNumberPair(width, height), std::pair(5, 9));
    EXPECT_EQ(AskNumberPair(width, height), std::nullopt);
}

TEST_F(Prompts, ScrollALongLineAndLeaveNoTrace) {
    for (const char* adapter : GRAPHICS_ADAPTERS) {
        Open(adapter);
        const auto hint = ScopedHelpHint("a hint");
        const Frame before = CaptureFrame();
        host.Type("/c/defghijklmnopqrstuvwxy").Sees("/c/defghijklmnopqrstuvwxy").Type("z").Sees("-> wxyz");
        host.Type("\b\b\b\b").Sees("-> stuv").Idle(5).Type("\r");
        EXPECT_EQ(PromptText("Name?", 40).value, "/c/defghijklmnopqrstuv") << adapter;
        EXPECT_TRUE(CaptureFrame() == before) << adapter;
    }
}

TEST_F(Prompts, CarryOnAfterABreakIsDeclined) {
    const auto handler = InstallBreakHandler();
    testHooks.onBreak = [] {
        const auto interruption = InterruptDialogs();
        EXPECT_FALSE(AskYesNo("Really quit?"));
    };
    const Frame before = CaptureFrame();
    Frame typing;
    host.Type("ab").Then([&] { typing = CaptureFrame(); }).Idle(5).CtrlC().Sees("Really quit?").Type("n");
    host.Then([&] { EXPECT_TRUE(CaptureFrame() == typing); }).Type("c").Sees("-> abc").Type("\r");
    EXPECT_EQ(PromptText("Name?", 40).value, "abc");
    EXPECT_TRUE(CaptureFrame() == before);
}

}  // namespace
