/*
 * Grants zeroed pages against one shared count, which allocation raises and the handle's deleter
 * lowers.
 */
#include "platform/expanded_memory.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host.h"
#include "platform/program.h"

namespace {

constexpr int64_t DEFAULT_BYTES = 8 << 20;
constexpr int WINDOW_PAGES = 4;

int pagesInUse = 0;

int64_t InstalledBytes() { return NumericSetting("KV_EMS", DEFAULT_BYTES); }

}  // namespace

void EmsHandle::EmsFree::operator()(uint8_t* bytes) const {
    std::free(bytes);
    pagesInUse -= pages;
}

bool EmsPresent() { return InstalledBytes() > 0; }

EmsHandle EmsAllocate(int pages) {
    // With 512 pages installed and 510 in use, a request for 4 gets 2.
    pages = static_cast<int>(std::min<int64_t>(pages, InstalledBytes() / EMS_PAGE_BYTES - pagesInUse));
    if (pages <= 0 || CurrentHost().Refuses(Operation::Allocation))
        return {};
    EmsHandle handle{{static_cast<uint8_t*>(std::calloc(pages, EMS_PAGE_BYTES)), {pages}}};
    // After a failed calloc this adds 0, matching unique_ptr, which skips its deleter for null.
    pagesInUse += handle.Pages();
    return handle;
}

ByteSpan EmsAddress(const EmsHandle& handle, int64_t offset) {
    // Offset 20000 lies in page 1, so the end is 81920 if the handle has five pages or more.
    const int64_t end = std::min<int64_t>(offset / EMS_PAGE_BYTES + WINDOW_PAGES, handle.Pages()) * EMS_PAGE_BYTES;
    return offset >= 0 && offset < end ? ByteSpan(&handle.bytes[offset], end - offset) : ByteSpan();
}
