// An editor with a small letter F in two windows, and steps that work on it in any of the ways a user can.
#pragma once

#include "tests/editor/editor_fixture.h"

enum class Hand {
    Mouse,
    HastyMouse,  // each click arrives together with the movement that leads to it
    Keyboard,
};

struct Desk {
    const char* name = "";
    Hand hand = Hand::Mouse;
    Zoom zoom{8, 6};
    const char* adapter = "vga";
    bool overlapped = false;  // it half covers the other window, with the help box and the guidelines on
};

// The dots of a character cut down to its ink, and the coordinates of their bottom left corner.
struct Ink {
    std::vector<std::string> rows;
    Point corner;

    bool operator==(const Ink&) const = default;
};
void PrintTo(const Ink& ink, std::ostream* out);

// What 'A' holds to begin with. 'B' is a hook of three dots.
inline const Ink LETTER_F{{"###", "#..", "##.", "#.."}, {0, 0}};

EditBuffer& CurrentBuffer();
// Reads the bits alone, and checks that the ink box holds them.
Ink InkOf(const EditBuffer& buffer);

class BlockSession : public EditorSession {
public:
    explicit BlockSession(const Desk& desk = {});
    void Play();

    // By the labels with a mouse, else by the hot keys.
    BlockSession& Menu(const std::string& title, const std::string& item, std::string_view keys);
    BlockSession& Type(std::string_view keys);
    BlockSession& Key(int code);
    BlockSession& GoTo(Point pixel);
    BlockSession& Pick(Point pixel, Button button = Button::Left);
    BlockSession& Span(Point from, Point to) { return Pick(from).Pick(to); }
    // Waits for the text and strikes a key.
    BlockSession& Dismiss(const std::string& text);
    BlockSession& Then(std::function<void()> action);
    // The current character holds this, and every window shows it as a redraw would.
    BlockSession& Shows(const Ink& ink);
    BlockSession& IsModified(bool modified);
    BlockSession& ChooseUndo() { return Type("su"); }

private:
    Desk desk_;
    ScopeGuard adapter_;
};
