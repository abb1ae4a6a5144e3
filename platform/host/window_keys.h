// The window's keyboard events as the PC's keystrokes.
#pragma once

#include <SDL.h>

// Keys that type a character arrive as text, in the user's own layout; all others as key presses.
void QueueKeyPress(const SDL_Keysym& key);
void QueueTypedText(const char* text);
