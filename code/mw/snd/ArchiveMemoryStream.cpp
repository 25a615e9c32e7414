/*
 * Serves reads from a span of memory the caller keeps alive, clamping each one against a single
 * position that Read advances and Seek sets.
 */
#include "mw/snd/ArchiveMemoryStream.h"

#include <cstring>

#include "mw/db/DbReport.h"

namespace mw::snd {

ArchiveMemoryStream::ArchiveMemoryStream(const void* start, uint32_t length)
    : start(static_cast<const uint8_t*>(start)), length(length)
{
}

void ArchiveMemoryStream::Close()
{
    start = nullptr;
    length = 0;
    position = 0;
}

int32_t ArchiveMemoryStream::Read(void* buffer, uint32_t count)
{
    if (start == nullptr || position >= length)
        return 0;
    // The subtraction cannot wrap, since position is below length here: with length 100, position
    // 90 and count 32, n is 10.
    const uint32_t n = count < length - position ? count : length - position;
    memcpy(buffer, start + position, n);
    position += n;
    return int32_t(n);
}

void ArchiveMemoryStream::Seek(int32_t offset, uint32_t origin)
{
    switch (origin) {
    case 0:
        position = uint32_t(offset);
        break;
    case 1:
        // A negative offset steps back through unsigned wrap-around: position 50 with offset -10
        // gives 40.
        position += uint32_t(offset);
        break;
    case 2:
        position = length - uint32_t(offset);
        break;
    default:
        db::ReportPanic(__FILE__, __LINE__, "Unsupported Seek origin");
        break;
    }
}

} // namespace mw::snd
