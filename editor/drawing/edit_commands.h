// The commands of the EDIT menu, and the clipboard.
#pragma once

#include <optional>

#include "editor/windows/edit_window.h"

// For start-up and shut-down: an empty clipboard, and the paste settings at their starting values.
void ResetClipboard();
// None while it is empty.
std::optional<BitmapView> Clipboard();

enum class Source { Kept, Erased };

void CopyToClipboard(EditWindow& window, Source source);
void PasteCommand(EditWindow& window);
void MoveCommand(EditWindow& window);
void InvertBoxCommand(EditWindow& window);
void EraseBoxCommand(EditWindow& window);
void BlackenBoxCommand(EditWindow& window);
void DrawLetters(EditWindow& window);
