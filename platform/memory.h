// The memory whose shortage the programs handle. It comes from one budget, KV_MEMORY bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Zero-filled bytes, untouched until used; false when the budget or the host had no room. A block passes for a span.
class Block {
public:
    Block() = default;
    explicit Block(size_t size);
    Block(Block&& other) noexcept;
    Block& operator=(Block&& other) noexcept;
    ~Block();

    explicit operator bool() const { return data_ != nullptr; }
    size_t size() const { return size_; }
    uint8_t* data() { return data_; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* data() const { return data_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

int64_t LargestFreeMemory();

// Asks for room that is too small or too short-lived to be worth booking, such as one record.
bool MemoryGranted(size_t size);
