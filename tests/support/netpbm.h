// Pictures in the form that the netpbm tools read and write, and a way to put them through other programs.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/geometry.h"

// Packed rows with long runs, short ones and noise, and with blank padding.
Bytes SampleRows(Size size);
std::string Pbm(Size size, ByteView rows);

// The output of a shell command, which must succeed.
std::string Piped(const std::string& command, const std::string& input = "");
