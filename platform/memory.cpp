/*
 * Books zeroed heap blocks against one budget: the constructor adds a block's size to bytesInUse,
 * the destructor takes it off, and a move carries the booking along.
 */
#include "platform/memory.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/host.h"
#include "platform/program.h"

namespace {

constexpr int64_t DEFAULT_BUDGET = 256 << 20;

int64_t bytesInUse = 0;

}  // namespace

Block::Block(size_t size) {
    if (!MemoryGranted(size))
        return;
    // At least one byte, so that a granted block of size 0 still tests true.
    data_ = static_cast<uint8_t*>(std::calloc(std::max<size_t>(size, 1), 1));
    size_ = data_ ? size : 0;
    bytesInUse += size_;
}

Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

Block& Block::operator=(Block&& other) noexcept {
    // After the swaps old holds this block's former memory and frees it; moving a block to itself
    // changes nothing.
    Block old(std::move(other));
    std::swap(data_, old.data_);
    std::swap(size_, old.size_);
    return *this;
}

Block::~Block() {
    std::free(data_);
    bytesInUse -= size_;
}

int64_t LargestFreeMemory() { return std::max<int64_t>(NumericSetting("KV_MEMORY", DEFAULT_BUDGET) - bytesInUse, 0); }

bool MemoryGranted(size_t size) {
    return std::cmp_less_equal(size, LargestFreeMemory()) && !CurrentHost().Refuses(Operation::Allocation);
}
