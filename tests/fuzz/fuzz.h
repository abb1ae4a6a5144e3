// What a fuzzing target defines, and what it may lean on.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/bytes.h"
#include "platform/program.h"
#include "tests/support/picture_font.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_host.h"

// Sound inputs to start from.
std::vector<Bytes> Seeds();
void Fuzz(ByteView input);

// Its programs reach nothing but the current folder. Nothing there can be made executable, so they cannot start other
// programs either.
class ConfinedHost : public ScriptedHost {
public:
    bool Reaches(std::string_view path) override;

private:
    std::string folder_ = std::filesystem::current_path();
};

// Runs the target in an empty folder, with little memory and little disk so that huge sizes are refused early.
void FuzzInSandbox(ByteView input);

// Ends the process when something that must hold for every input does not.
void Require(bool holds, std::string_view what);
// Runs a program in this process; it must end with a status that it documents.
int RunChecked(const ProgramEntry& entry, const Arguments& arguments);

inline Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
// A few small characters: plain, descending, high in the table, and without ink.
const PictureFont& SeedFont();
