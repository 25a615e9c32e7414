/*
 * Feeds the WebM parser from a File, keeping a position of its own that Read and Skip advance.
 * ReadAt seeks before it reads, so the file's own position does not matter between calls. The
 * length is taken once, at construction, and bounds every read.
 */
#include "engine/movie/WebmFileReader.h"

#include <algorithm>

WebmFileReader::WebmFileReader(File* file) : file(file)
{
    // An unknown length counts as 0, so every read then reports the end of the file.
    if (file != nullptr)
        length = file->GetLength() == kFileError64 ? 0 : file->GetLength();
}

// All or nothing: 0 when every byte was read, otherwise -1.
int32_t WebmFileReader::ReadAt(int64_t at, int64_t count, uint8_t* buffer)
{
    if (!file || at < 0 || count < 0 || uint64_t(at) >= length)
        return -1;
    if (count == 0)
        return 0;
    // Compared by subtraction, as at plus count could overflow.
    if (uint64_t(count) > length - uint64_t(at) || count > int64_t(UINT32_MAX))
        return -1;
    if (file->Seek(at, SeekStart) != uint64_t(at))
        return -1;
    return file->Read(buffer, uint32_t(count)) == uint32_t(count) ? 0 : -1;
}

int32_t WebmFileReader::Length(int64_t* total, int64_t* available) const
{
    if (!file)
        return -1;
    *total = int64_t(length);
    *available = int64_t(length);
    return 0;
}

webm::Status WebmFileReader::Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done)
{
    *done = 0;
    if (position >= length)
        return webm::Status(webm::Status::kEndOfFile);
    // With 10 bytes left, a request for 20 gives 10 and kOkPartial; the next one gives kEndOfFile.
    const uint64_t take = std::min<uint64_t>(count, length - position);
    if (ReadAt(int64_t(position), int64_t(take), buffer) != 0)
        return webm::Status(webm::Status::kEndOfFile);
    position += take;
    *done = take;
    return webm::Status(take == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

webm::Status WebmFileReader::Skip(std::uint64_t count, std::uint64_t* done)
{
    *done = 0;
    if (position >= length)
        return webm::Status(webm::Status::kEndOfFile);
    const uint64_t take = std::min<uint64_t>(count, length - position);
    // Only the position moves; the file is not touched until the next read.
    position += take;
    *done = take;
    return webm::Status(take == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}
