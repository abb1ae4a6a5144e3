// Expanded memory: KV_EMS bytes beside the ordinary budget, handed out in pages and seen through a window of four.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bytes.h"

constexpr int EMS_PAGE_BYTES = 16384;

// Zero-filled pages, given back when the handle is destroyed.
struct EmsHandle {
    struct EmsFree {
        int pages;
        void operator()(uint8_t* bytes) const;
    };

    std::unique_ptr<uint8_t[], EmsFree> bytes;

    int Pages() const { return bytes ? bytes.get_deleter().pages : 0; }
};

bool EmsPresent();
// Takes all the free pages when there are fewer than asked for, which may be none.
EmsHandle EmsAllocate(int pages);
// The bytes from an offset to the end of the third page after its own, or of the handle's last.
ByteSpan EmsAddress(const EmsHandle& handle, int64_t offset);
