// The three places where a canvas can keep its bytes: memory, expanded memory and a temporary file.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/bytes.h"

// Bytes that start as zeros. One access moves at most a row of an image.
class CanvasStore {
public:
    virtual ~CanvasStore() = default;

    [[nodiscard]] virtual bool Read(int64_t offset, ByteSpan bytes) = 0;
    [[nodiscard]] virtual bool Write(int64_t offset, ByteView bytes) = 0;
};

// The fastest store that has room, leaving `reserve` bytes of ordinary memory free. None after a report.
std::unique_ptr<CanvasStore> OpenCanvasStore(std::string_view programName, int64_t size, int reserve);
