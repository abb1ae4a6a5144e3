// Reading and writing the numbers and runs of a binary file, in either byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

enum class ByteOrder { Little, Big };

// The bits of a byte in the other order, bit 0 for bit 7.
uint8_t ReversedBits(uint8_t byte);

// Never leaves its bytes: what lies beyond them reads as zero or empty, and from then on the reader is false. So a
// whole record can be read first and checked once.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes, ByteOrder order = ByteOrder::Little) : bytes_(bytes), order_(order) {}

    explicit operator bool() const { return !failed_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    ByteView Rest() const { return bytes_.subspan(position_); }

    void Seek(size_t position);
    void Skip(size_t count) { Take(count); }

    uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t U32() { return Number(4); }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    // The whole run or nothing.
    ByteView Take(size_t count);
    // The text up to the next NUL, which is passed over.
    std::string_view TakeString();

private:
    uint32_t Number(size_t size);
    void Fail();

    ByteView bytes_;
    ByteOrder order_;
    size_t position_ = 0;
    bool failed_ = false;
};

// Adds to the end of a run of bytes. Of a number it takes as many low bytes as the field has, so it serves signed
// fields too.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& bytes, ByteOrder order = ByteOrder::Little) : bytes_(bytes), order_(order) {}

    size_t Position() const { return bytes_.size(); }

    void U8(int64_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void U16(int64_t value) { Number(value, 2); }
    void U32(int64_t value) { Number(value, 4); }
    void Put(ByteView run);
    void Put(std::string_view text) { Put(AsBytes(text)); }
    void Fill(size_t count, uint8_t value = 0);

private:
    void Number(int64_t value, int size);

    Bytes& bytes_;
    ByteOrder order_;
};
