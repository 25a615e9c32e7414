/*
 * Serves bytes from one cursor that Read advances and Seek moves; both keep it between 0 and the
 * text's size, which Read's unsigned subtraction relies on.
 */
#pragma once
// A read-only File over its own copy of some text, for feeding text to readers that take a stream.
#include <string>
#include <utility>

#include "engine/files/File.h"

class TextStream : public File {
public:
    explicit TextStream(std::string text) : text(std::move(text)) {}

    bool IsOpen() override { return true; }
    bool IsEof() override { return position >= text.size(); }

    uint32_t Read(void* buffer, uint32_t count) override
    {
        size_t left = text.size() - position;
        // Taking the smaller value before the cast keeps it within 32 bits: with 3 bytes left, a
        // count of 8 gives 3.
        uint32_t n = left < count ? uint32_t(left) : count;
        if (n != 0)
            text.copy(static_cast<char*>(buffer), n, position);
        position += n;
        return n;
    }

    uint32_t Write(const void*, uint32_t) override { return kFileError32; }
    bool Flush() override { return true; }
    uint64_t Tell() override { return position; }

    uint64_t Seek(int64_t offset, uint32_t origin) override
    {
        int64_t end = int64_t(text.size());
        int64_t base = origin == SeekStart ? 0 : origin == SeekCurrent ? int64_t(position) : end;
        // A refused seek leaves position unchanged: in a 10-byte text, -3 from the end gives 7,
        // while +1 fails.
        if (origin > SeekEnd || offset < -base || base + offset > end)
            return kFileError64;
        position = size_t(base + offset);
        return position;
    }

    uint64_t GetLength() override { return text.size(); }
    bool Truncate() override { return false; }
    // The clone starts at position 0, wherever this stream stands.
    RefPtr<File> Clone() override { return RefPtr<File>(new TextStream(text)); }

private:
    std::string text;
    size_t position = 0;
};
