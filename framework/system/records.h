// Tagged records. Each begins with its tag, so that a damaged or stale reference is reported and not acted on:
//
//     struct Raster {
//         static constexpr RecordMagic TAG = RecordMagic::Raster;
//         RecordMagic magic = TAG;
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/memory.h"

enum class RecordMagic : uint16_t {
    EditBuffer = 0x7C00,
    EditWindow = 0x7FD2,
    PullDownMenu = 0x39B5,
    MenuBar = 0x4B7A,
    Raster = 0x73DE,
    ClipPiece = 0x304F,
    DialogBox = 0x4B85,
};

void ReportBadTag(int errorNumber);
// The program error for destroying a record that should have had this tag.
int DestroyErrorNumber(RecordMagic tag);

// False, after reporting that program error, when the record does not carry its tag.
template <class Record>
bool CheckTag(const Record& record, int errorNumber) {
    if (record.magic == Record::TAG) [[likely]]
        return true;
    ReportBadTag(errorNumber);
    return false;
}

struct DestroyRecord {
    template <class Record>
    void operator()(Record* record) const {
        if (CheckTag(*record, DestroyErrorNumber(Record::TAG)))
            delete record;
    }
};

template <class Record>
using Owned = std::unique_ptr<Record, DestroyRecord>;

// A record with its defaults; null when memory is exhausted.
template <class Record>
Owned<Record> AllocRecord() {
    return Owned<Record>(MemoryGranted(sizeof(Record)) ? new Record{} : nullptr);
}

// Skips delimiters and cuts off what stands before the next one; empty when nothing is left.
std::string_view NextToken(std::string_view& rest, char delimiter);
