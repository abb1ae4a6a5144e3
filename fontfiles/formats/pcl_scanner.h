// Splits a PCL stream into its commands.
#pragma once

#include <optional>
#include <string>

#include "fontfiles/formats/byte_io.h"

struct PclCommand {
    std::string name;  // the sequence without its escape and number, the last letter a capital: "(sW"
    int value = 0;
    ByteView data;  // what a command such as "W" brings with it
};

// Text, and sequences without a number, are passed over. A combined sequence gives its commands one by one.
class PclScanner {
public:
    explicit PclScanner(ByteView stream) : in_(stream) {}

    // None at the end of the stream, and after anything malformed. A command whose data is cut short comes without it.
    std::optional<PclCommand> Next();
    bool Malformed() const { return malformed_; }
    ByteView Rest() const { return in_.Rest(); }

private:
    bool FindSequence();
    int TakeValue();
    int Peek() const { return in_.Remaining() > 0 ? in_.Rest()[0] : -1; }

    ByteReader in_;
    std::string prefix_;  // of the sequence that is being read; empty between sequences
    bool malformed_ = false;
};
