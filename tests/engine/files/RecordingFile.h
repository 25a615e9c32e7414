#pragma once
// A File over a byte string that records every Read and Write size and Seek, and can be told to
// take only so many bytes of writes, for watching what the streams above it ask of it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/File.h"

class RecordingFile : public File {
public:
    explicit RecordingFile(std::string bytes = std::string()) : bytes(std::move(bytes)) {}

    std::string bytes;
    size_t position = 0;
    std::vector<uint32_t> reads;  // sizes asked
    std::vector<uint32_t> writes; // sizes given
    int seeks = 0;
    size_t writeLimit = ~size_t(0); // total bytes the file accepts over all writes
    size_t accepted = 0;
    bool closed = false;

    bool IsOpen() override { return !closed; }
    bool IsEof() override { return position >= bytes.size(); }
    void Close() override { closed = true; }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        reads.push_back(count);
        size_t n = position < bytes.size() ? std::min<size_t>(count, bytes.size() - position) : 0;
        bytes.copy(static_cast<char*>(buffer), n, position);
        position += n;
        return uint32_t(n);
    }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        writes.push_back(count);
        size_t n = std::min<size_t>(count, writeLimit - accepted);
        accepted += n;
        if (position > bytes.size())
            bytes.resize(position);
        bytes.replace(position, std::min(n, bytes.size() - position), static_cast<const char*>(buffer), n);
        position += n;
        return uint32_t(n);
    }
    bool Flush() override { return true; }
    uint64_t Tell() override { return position; }
    uint64_t Seek(int64_t offset, uint32_t origin) override
    {
        ++seeks;
        int64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? int64_t(position) : int64_t(bytes.size());
        if (base + offset < 0)
            return kFileError64;
        position = size_t(base + offset);
        return position;
    }
    uint64_t GetLength() override { return bytes.size(); }
    bool Truncate() override
    {
        bytes.resize(std::min(position, bytes.size()));
        return true;
    }
    RefPtr<File> Clone() override { return RefPtr<File>(new RecordingFile(bytes)); }
};
