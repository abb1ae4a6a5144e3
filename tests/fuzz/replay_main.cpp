// Runs a target over its seeds, whole and cut short, and over the files of a folder.
#include "tests/fuzz/fuzz.h"

int main(int argc, char** argv) {
    for (const Bytes& seed : Seeds())
        for (const size_t length : {seed.size(), seed.size() - 1, seed.size() / 2})
            FuzzInSandbox(ByteView(seed).first(length));
    if (argc > 1 && std::filesystem::exists(argv[1]))
        for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
            FuzzInSandbox(FileBytes(entry.path()));
}
