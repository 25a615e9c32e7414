#include "engine/files/VfsDeflateStream.h"

#include <cstdlib>
#include <zlib.h>

namespace {

z_stream* Coder(void* coder)
{
    return static_cast<z_stream*>(coder);
}

} // namespace

VfsDeflateStream::VfsDeflateStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize,
                                   uint64_t contentSize)
    : VfsCompressedStream(archive, fileIndex, storedSize, contentSize)
{
}

VfsDeflateStream::~VfsDeflateStream()
{
    ReleaseDecoder();
}

bool VfsDeflateStream::ResetDecoder()
{
    if (coder == nullptr) {
        inputSize = storedSize < kMaxInput ? uint32_t(storedSize) : kMaxInput;
        inPlace = StoredInPlace();
        if (inPlace == nullptr)
            input = static_cast<uint8_t*>(malloc(inputSize != 0 ? inputSize : 1));
        auto* fresh = static_cast<z_stream*>(calloc(1, sizeof(z_stream)));
        if ((inPlace == nullptr && input == nullptr) || fresh == nullptr || inflateInit2(fresh, 15) != Z_OK) {
            free(fresh);
            ReleaseDecoder();
            return false;
        }
        coder = fresh;
        return true;
    }
    // Dropping the buffered input makes the next read start again at the first stored byte.
    Coder(coder)->next_in = nullptr;
    Coder(coder)->avail_in = 0;
    return inflateReset(Coder(coder)) == Z_OK;
}

void VfsDeflateStream::ReleaseDecoder()
{
    if (coder != nullptr) {
        inflateEnd(Coder(coder));
        free(coder);
        coder = nullptr;
    }
    free(input);
    input = nullptr;
    inPlace = nullptr;
    inputSize = 0;
}

uint32_t VfsDeflateStream::Read(void* buffer, uint32_t count)
{
    if (coder == nullptr || count == 0)
        return 0;
    z_stream* z = Coder(coder);
    z->next_out = static_cast<Bytef*>(buffer);
    z->avail_out = count;
    bool failed = false;
    for (;;) {
        if (z->avail_in == 0) {
            // Below 4 GB: a compressed entry's stored size is the record's low 32 bits.
            uint32_t left = uint32_t(storedSize - readOffset);
            if (inPlace != nullptr) {
                // Every stored byte left at once: inflate's fast loop then never stops at a piece's end.
                z->next_in = const_cast<Bytef*>(inPlace + readOffset);
                z->avail_in = left;
                readOffset += left;
            } else {
                z->next_in = input;
                z->avail_in = ReadStored(input, left < inputSize ? left : inputSize);
            }
        }
        // With no input to offer and nothing produced, inflate answers Z_BUF_ERROR, so a stream whose
        // stored bytes end early fails here instead of looping.
        int result = inflate(z, Z_NO_FLUSH);
        if (result == Z_STREAM_END || z->avail_out == 0)
            break;
        if (result != Z_OK) {
            failed = true;
            break;
        }
    }
    uint32_t produced = count - z->avail_out;
    contentPosition += produced;
    return failed ? kFileError32 : produced;
}
