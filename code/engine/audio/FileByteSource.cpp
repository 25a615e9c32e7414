/*
 * Serves 32-bit positioned reads from a file whose own position is not relied on.
 */
#include "engine/audio/FileByteSource.h"

bool FileByteSource::Clone(AudioByteSource** out)
{
    *out = nullptr;
    // The new source starts at position 0, not at this one's.
    RefPtr<File> copy = file ? file->Clone() : RefPtr<File>();
    if (!copy)
        return false;
    *out = new FileByteSource(copy.Get());
    return true;
}

bool FileByteSource::Seek(int32_t offset, Origin origin)
{
    if (!file)
        return false;
    const uint64_t length = file->GetLength();
    int64_t target = 0;
    if (origin == kFromStart)
        target = offset;
    else if (origin == kFromCurrent)
        target = int64_t(position) + offset;
    else if (origin == kFromEnd)
        target = int64_t(length) - offset;
    // A refused seek leaves the position as it was. For a 1000-byte file, 100 from the end lands
    // on 900, and -1 from the end is refused; landing exactly on the end is allowed.
    if (target < 0 || target > int64_t(UINT32_MAX))
        return false;
    if (length <= UINT32_MAX && uint64_t(target) > length)
        return false;
    position = uint32_t(target);
    return true;
}

uint32_t FileByteSource::Read(void* buffer, uint32_t bytes)
{
    if (!file || file->Seek(position, SeekStart) != position)
        return 0;
    uint32_t n = file->Read(buffer, bytes);
    if (n == kFileError32 || n > bytes)
        n = 0;
    position += n <= UINT32_MAX - position ? n : 0;
    return n;
}
