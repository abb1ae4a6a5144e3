/*
 * Turns bytes into a session at the editor. The first byte chooses adapter, mouse, memory, opening
 * file and speed; RandomUser then maps each three bytes to one action whenever the editor asks for
 * input. Remainders bring nearly every value into range, so any input is a valid session. The
 * failure counter is shared with the host, which counts it down.
 */
#include "editor/windows/edit_window.h"
#include "framework/screen/display.h"
#include "platform/format.h"
#include "platform/input.h"
#include "tests/fuzz/editor_user.h"
#include "tests/fuzz/fuzz.h"

namespace {

// Two keys for each. Quitting is left to the break and to chance.
constexpr std::string_view COMMANDS =
    "suscsnsrshsmssswflfsfmfrfwcmcvcscfcccrceciwrwpwbwmwcwswgtltstftctetbeceuepemeieeebedmemlmrmbmvgwgfgsgdppptpf"
    "onoeotorosoiooomrnrrrortrvrhdbdcdedddudhscsbstsfse";
constexpr std::string_view CHARACTERS = "ynco \t\b!#G{}<>dMaAD*+-7vVhbjrxp2468";
constexpr int KEYS[] = {KEY_UP,        KEY_DOWN,       KEY_LEFT,       KEY_RIGHT,           KEY_INSERT,
                        KEY_DELETE,    KEY_HOME,       KEY_CTRL_HOME,  KEY_PAGE_UP,         KEY_PAGE_DOWN,
                        KEY_CTRL_LEFT, KEY_CTRL_RIGHT, KEY_SHIFT_TAB,  CtrlKey('a'),        CtrlKey('d'),
                        AltKey('q'),   AltKey('a'),    FunctionKey(1), ShiftFunctionKey(1), ShiftFunctionKey(3)};
constexpr std::string_view ENTRIES[] = {"0",     "1",     "2",     "3",      "8",     "25",    "40",    "50",
                                        "150",   "255",   "600",   "800",    "9000",  "32767", "65535", "-1",
                                        "-4",    "-50",   "-800",  "-32768", "A",     "p",     "C",     "200",
                                        "a.fon", "b.usp", "c.usl", "d.tif",  "e.edf", "f.pcx", "*.*",   "nul"};

// The values are part of the input format: seeds store them as bytes, and a byte is reduced modulo
// ACTIONS. Inserting one changes what existing inputs do.
enum Action {
    COMMAND,
    CHARACTER,
    KEY,
    ENTRY,
    ENTER,
    ESCAPE,
    MOVE,
    MOVE_INSIDE,
    MOVE_TO_FRAME,
    CLICK,
    BUTTON,
    BREAK,
    FAIL,
    ACTIONS
};

// The input is a byte of set-up, then three bytes for each action.
class RandomUser {
public:
    explicit RandomUser(ByteView input) : rest_(input) {}

    // Yields the first byte and drops it, or 0 once the input is used up. A last action cut down
    // to the single byte CLICK therefore reads a = 0 and becomes a right click.
    int Take() { return rest_.empty() ? 0 : std::exchange(rest_, rest_.subspan(1))[0]; }

    bool Act() {
        if (rest_.empty())
            return false;
        // The three are read in this order, since each declarator is complete before the next
        // begins.
        const int action = Take() % ACTIONS, a = Take(), b = Take();
        // Without a current window, the moves that aim at one fall back on the whole screen.
        const Rect outer = CurrentWindow() ? CurrentWindow()->outer : ScreenRect();
        const Button button = a % 4 == 0 ? Button::Right : Button::Left;
        switch (action) {
        // Twice a is even, and so is the remainder by the even length, so a pair is not split: a =
        // 1 types "sc".
        case COMMAND: QueueText(COMMANDS.substr(2 * a % COMMANDS.size(), 2)); break;
        // One value of b in eight sends a itself as the code, raised to 1 if it is 0; the others
        // pick from the list.
        case CHARACTER: QueueInput(Keystroke{b % 8 == 7 ? std::max(a, 1) : CHARACTERS[a % CHARACTERS.size()]}); break;
        case KEY: QueueInput(Keystroke{KEYS[a % std::size(KEYS)], b % 8 == 0 ? FLAG_SCROLL_LOCK : 0}); break;
        case ENTRY: QueueText(Format("%s\r", ENTRIES[a % std::size(ENTRIES)])); break;
        case ENTER: QueueText("\r"); break;
        case ESCAPE: QueueText("\x1b"); break;
        case MOVE: QueueInput(Within(ScreenRect(), a, b)); break;
        // Maps 0..255 to 64..191, roughly the middle half of the window in each direction.
        case MOVE_INSIDE: QueueInput(Within(outer, 64 + a / 2, 64 + b / 2)); break;
        // On an area from 0 to 639, 1 lands on 2 and 254 on 636: at the border, but not on the
        // outermost pixel.
        case MOVE_TO_FRAME: QueueInput(Within(outer, Edge(a), Edge(b))); break;
        case CLICK: QueueInput(ButtonChange{button, true}), QueueInput(ButtonChange{button, false}); break;
        // Press and release are separate here, so a button can stay down over later moves and make
        // a drag.
        case BUTTON: QueueInput(ButtonChange{button, b % 2 == 0}); break;
        case BREAK: QueueInput(Break{}); break;
        // From 1 to 7, the operation with that number from now fails; 0 calls off a failure still
        // to come.
        case FAIL: untilFailure = a % 8; break;
        }
        return true;
    }

    int untilFailure = 0;

private:
    static Point Within(Rect area, int a, int b) {
        // Both ends can be reached: 0 gives x0 and 255 gives x1.
        return {area.x0 + a * (area.x1 - area.x0) / 255, area.y0 + b * (area.y1 - area.y0) / 255};
    }
    // One end, the other, or between them.
    static int Edge(int value) { return value % 3 == 0 ? 1 : value % 3 == 1 ? 254 : value; }

    ByteView rest_;
};

}  // namespace

// Each command, followed by what may complete it.
std::vector<Bytes> Seeds() {
    std::vector<Bytes> seeds;
    // Four commands to a seed. The last seed may count past the end of the table, where the
    // remainder in Act wraps it to the start.
    for (uint8_t command = 0; command < COMMANDS.size() / 2; command += 4) {
        // The set-up byte is the seed's number, so successive seeds go through the four adapters,
        // and those with bit 4 set have no mouse.
        Bytes& seed = seeds.emplace_back(1, command / 4);
        for (uint8_t each = command; each < command + 4; ++each)
            seed.insert(seed.end(),
                        {COMMAND, each, 0, MOVE_INSIDE, 90, each, CLICK,  1, 0, MOVE_INSIDE, each, 200, CLICK, 1, 0,
                         ENTRY,   3,    0, ENTRY,       4,  0,    ESCAPE, 0, 0, ESCAPE,      0,    0});
    }
    return seeds;
}

void Fuzz(ByteView input) {
    constexpr const char* ADAPTERS[] = {"vga", "hercules", "cga", "ega-mono"};
    RandomUser user(input);
    // Bits 1 and 2 choose the adapter, 4 removes the mouse, 8 limits memory (more tightly with
    // 128), 16 and 32 choose the file and 64 slows the machine. So 73 = 64 + 8 + 1 is a slow
    // hercules with a mouse, 330000 of memory and a.fon.
    const int setUp = user.Take();
    const auto adapter = ScopedSetting("KV_ADAPTER", ADAPTERS[setUp % 4]);
    const auto memory = ScopedSetting("KV_MEMORY", setUp & 8 ? (setUp & 128 ? "230000" : "330000") : "");
    // Read once per process, but written for every input, as each runs in a folder of its own.
    static const Bytes help = FileBytes(KV_DATA_DIR "/glyd.hlp");
    PutFile("glyd.hlp", help);
    PutFile("a.fon", HouseFontBytes(SeedFont()));
    PutFile("b.usp", SoftFontBytes(SeedFont()));
    const Arguments arguments =
        setUp & 32 ? Arguments{"d.tif", "A", "/x"} : Arguments{setUp & 16 ? "b.usp" : "a.fon", "A"};
    // The host counts down the very field that Act sets, so user must live until the editor has
    // ended.
    RunEditor(arguments, {[&] { return user.Act(); }, !(setUp & 4), &user.untilFailure, (setUp & 64) != 0});
}
