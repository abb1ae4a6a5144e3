/*
 * Reads and writes binary numbers and runs one byte at a time, so the machine's own byte order has
 * no influence. The reader's methods go through Take or Seek, whose failures end in Fail and last.
 */
#include "fontfiles/formats/byte_io.h"

uint8_t ReversedBits(uint8_t byte) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        reversed |= ((byte >> bit) & 1) << (7 - bit);
    return reversed;
}

void ByteReader::Seek(size_t position) {
    if (failed_ || position > bytes_.size())
        Fail();
    else
        position_ = position;
}

ByteView ByteReader::Take(size_t count) {
    if (count > Remaining()) {
        Fail();
        return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

// Without a NUL, find gives npos, which is more than Take can supply, so the reader fails and the
// text is empty.
std::string_view ByteReader::TakeString() {
    const std::string_view text = AsText(Take(AsText(Rest()).find('\0')));
    Skip(1);
    return text;
}

uint32_t ByteReader::Number(size_t size) {
    const ByteView run = Take(size);
    uint32_t value = 0;
    // After a failed Take the run is empty and the value stays 0.
    for (size_t i = 0; i < run.size(); ++i)
        value = value << 8 | run[order_ == ByteOrder::Big ? i : size - 1 - i];
    return value;
}

void ByteReader::Fail() {
    failed_ = true;
    position_ = bytes_.size();
}

void ByteWriter::Put(ByteView run) { bytes_.insert(bytes_.end(), run.begin(), run.end()); }

void ByteWriter::Fill(size_t count, uint8_t value) { bytes_.resize(bytes_.size() + count, value); }

void ByteWriter::Number(int64_t value, int size) {
    for (int i = 0; i < size; ++i)
        U8(value >> 8 * (order_ == ByteOrder::Big ? size - 1 - i : i));
}
