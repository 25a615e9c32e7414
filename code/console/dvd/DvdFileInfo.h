#pragma once
// The console's file-info record: 64 bytes owned by the caller, often the first part of a larger object
// (the game library's file object, the sound middleware's streams), whose own fields may follow.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/files/File.h"

struct DvdFileInfo {
    uint32_t reserved0[3];
    // 1 from the moment an asynchronous read is posted until its data is in the buffer.
    std::atomic<uint32_t> busy;
    uint32_t reserved1[11];
    // One counted reference to the open file; null when closed.
    File* file;
};

static_assert(sizeof(void*) != 4 || sizeof(DvdFileInfo) == 64, "the console record is 64 bytes");
static_assert(sizeof(void*) != 4 || offsetof(DvdFileInfo, busy) == 12);
static_assert(sizeof(void*) != 4 || offsetof(DvdFileInfo, file) == 60);

// Completion of an asynchronous read (the count read) or of a cancellation (kDvdResultCancelled). Runs
// on the resource loop's thread.
using DvdCallback = void (*)(int32_t result, DvdFileInfo* info);

constexpr int32_t kDvdResultCancelled = -3;
constexpr int32_t kDvdResultFailed = -1;
