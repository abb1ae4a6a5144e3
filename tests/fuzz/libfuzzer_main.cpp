#include "platform/format.h"
#include "tests/fuzz/fuzz.h"

// The last argument is the corpus folder, which gets the seeds, or an input to run again.
extern "C" int LLVMFuzzerInitialize(const int* argc, char*** argv) {
    const std::string corpus = (*argv)[*argc - 1];
    if (int number = 0; std::filesystem::is_directory(corpus))
        for (const Bytes& seed : Seeds())
            PutFile(Format("%s/seed%d", corpus, ++number), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInSandbox({data, size});
    return 0;
}
