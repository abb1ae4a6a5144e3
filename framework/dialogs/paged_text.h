// Long texts, shown page by page. An empty title is none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog_box.h"

// The text and the title are markup.
void ShowPagedText(std::string_view text, std::string_view title = "", DialogBox& box = MainDialogBox());

// Lets the user pick one of the entries, which are plain text, in the main box; gives its index.
std::optional<size_t> PickFromPagedList(std::span<const std::string> entries, std::string_view title);
