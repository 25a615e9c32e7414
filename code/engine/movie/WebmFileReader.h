#pragma once
// Makes an engine File readable by the WebM parser. The parser reads forward only; every read seeks the
// file to the reader's own position first, so the file may be moved by others between reads (a failed
// open seeks it back to 0). Reads past the length recorded at construction fail rather than wait.
#include <cstdint>

#include <webm/reader.h>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"

class WebmFileReader final : public webm::Reader {
public:
    explicit WebmFileReader(File* file);

    webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done) override;
    webm::Status Skip(std::uint64_t count, std::uint64_t* done) override;
    std::uint64_t Position() const override { return position; }

    // Reads length bytes at position; -1 without a file, for a position at or past the length, or when
    // fewer bytes came; 0 at once for length 0.
    int32_t ReadAt(int64_t position, int64_t length, uint8_t* buffer);
    // 0 with both set to the file's length; -1 without a file.
    int32_t Length(int64_t* total, int64_t* available) const;

private:
    RefPtr<File> file;
    uint64_t length = 0;
    uint64_t position = 0;
};
