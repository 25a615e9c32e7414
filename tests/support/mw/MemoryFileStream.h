#pragma once
// A FileStream over bytes in memory, for the stream player's tests. It records every read as "offset
// length" and every close and cancel into its log, and counts the reads into memory that is not 32-byte
// aligned, which the disc's streams refuse to serve whole; a read from failFrom on (counted from the first
// read) answers -1. A load through it is "delayed" simply by not running the task that reads it: the tests
// drive the task queue themselves.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mw/ut/IOStream.h"

class MemoryFileStream : public mw::ut::FileStream {
public:
    explicit MemoryFileStream(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

    void Close() override { log.push_back("close"); }
    int32_t Read(void* buffer, uint32_t length) override
    {
        log.push_back(std::to_string(position) + " " + std::to_string(length));
        unalignedReads += reinterpret_cast<uintptr_t>(buffer) % 32 != 0 ? 1 : 0;
        if (reads++ >= failFrom)
            return -1;
        const uint32_t available = position < bytes.size() ? uint32_t(bytes.size()) - position : 0;
        const uint32_t n = length < available ? length : available;
        if (n != 0)
            memcpy(buffer, bytes.data() + position, n);
        position += n;
        return int32_t(n);
    }
    bool CanAsync() const override { return false; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }
    uint32_t GetSize() const override { return uint32_t(bytes.size()); }
    void Seek(int32_t offset, uint32_t origin) override
    {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(position) : int64_t(bytes.size());
        const int64_t to = base + offset;
        position = to < 0 ? 0 : uint32_t(to);
    }
    void Cancel() override { log.push_back("cancel"); }
    bool CanSeek() const override { return true; }
    bool CanCancel() const override { return true; }
    uint32_t Tell() const override { return position; }

    std::vector<uint8_t> bytes;
    std::vector<std::string> log;
    uint32_t failFrom = 0xFFFFFFFFu;
    int unalignedReads = 0;

private:
    uint32_t position = 0;
    uint32_t reads = 0;
};
