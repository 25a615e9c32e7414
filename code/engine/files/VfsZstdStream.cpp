#include "engine/files/VfsZstdStream.h"

#include <cstdlib>
#include <cstring>
#include <zstd.h>

#include "engine/core/CriticalSection.h"

namespace {

ZSTD_DStream* Decoder(void* decoder)
{
    return static_cast<ZSTD_DStream*>(decoder);
}

// Decoders of closed streams, kept for the next streams to open. A decoder grows a window buffer of up to
// several megabytes as it decodes; one made afresh for each file would allocate, fault in and free that
// buffer for every file read, which costs as much again as the decoding. initDStream makes a kept
// decoder as good as new.
class IdleDecoders {
public:
    // A kept decoder, or a new one (null when none can be made).
    ZSTD_DStream* Take()
    {
        CriticalSectionLock hold(&lock);
        return count != 0 ? kept[--count] : ZSTD_createDStream();
    }

    void Give(ZSTD_DStream* decoder)
    {
        CriticalSectionLock hold(&lock);
        if (count < kKept)
            kept[count++] = decoder;
        else
            ZSTD_freeDStream(decoder);
    }

private:
    // One for the loader thread and one for a reader on another thread.
    static constexpr uint32_t kKept = 2;

    CriticalSection lock;
    ZSTD_DStream* kept[kKept] = {};
    uint32_t count = 0;
};

// Never destroyed: a stream held by a static object may close after every static of this file is gone.
IdleDecoders& Idle()
{
    static IdleDecoders* idle = new IdleDecoders;
    return *idle;
}

} // namespace

VfsZstdStream::VfsZstdStream(const RefPtr<VfsArchive>& archive, int32_t fileIndex, uint64_t storedSize,
                             uint64_t contentSize)
    : VfsCompressedStream(archive, fileIndex, storedSize, contentSize)
{
}

VfsZstdStream::~VfsZstdStream()
{
    ReleaseDecoder();
}

bool VfsZstdStream::ResetDecoder()
{
    if (decoder == nullptr) {
        inputSize = storedSize < kMaxInput ? uint32_t(storedSize) : kMaxInput;
        // An archive held in memory gives the stored bytes in place: no copy through an input buffer.
        inPlace = StoredInPlace();
        if (inPlace == nullptr)
            input = static_cast<uint8_t*>(malloc(inputSize != 0 ? inputSize : 1));
        decoder = Idle().Take();
        if ((inPlace == nullptr && input == nullptr) || decoder == nullptr) {
            ReleaseDecoder();
            return false;
        }
    }
    inputFill = inputConsumed = 0;
    inputWanted = 1;
    failed = 0;
    return !ZSTD_isError(ZSTD_initDStream(Decoder(decoder)));
}

void VfsZstdStream::ReleaseDecoder()
{
    if (decoder != nullptr) {
        Idle().Give(Decoder(decoder));
        decoder = nullptr;
    }
    free(input);
    input = nullptr;
    inPlace = nullptr;
    inputSize = inputFill = inputConsumed = 0;
}

uint32_t VfsZstdStream::Read(void* buffer, uint32_t count)
{
    if (decoder == nullptr || count == 0)
        return 0;
    // The one-call path needs the decoder untouched: nothing decoded, read or buffered yet.
    bool untouched = contentPosition == 0 && readOffset == 0 && inputFill == 0;
    // In place, any size of stored bytes decodes in one call, straight into the caller's buffer.
    bool oneCall = storedSize <= inputSize || inPlace != nullptr;
    if (untouched && contentSize < 0x100000000ull && count >= contentSize && oneCall)
        return ReadWhole(buffer);
    return ReadStreaming(buffer, count);
}

uint32_t VfsZstdStream::ReadWhole(void* buffer)
{
    const uint8_t* source = inPlace;
    uint32_t stored = uint32_t(storedSize);
    if (source != nullptr) {
        readOffset = storedSize;
    } else {
        stored = ReadStored(input, stored);
        source = input;
    }
    // One call on the stream's own (kept) decoder, which the streaming path then finds as new.
    size_t result = ZSTD_decompressDCtx(Decoder(decoder), buffer, size_t(contentSize), source, stored);
    ZSTD_initDStream(Decoder(decoder));
    if (ZSTD_isError(result))
        return 0;
    contentPosition += result;
    return uint32_t(result);
}

uint32_t VfsZstdStream::ReadStreaming(void* buffer, uint32_t count)
{
    if (failed)
        return 0;
    ZSTD_outBuffer out = {buffer, count, 0};
    while (out.pos < out.size) {
        uint32_t buffered = inputFill - inputConsumed;
        bool refilled = false;
        if (buffered < inputWanted && readOffset < storedSize) {
            // Below 4 GB: a compressed entry's stored size is the record's low 32 bits.
            uint32_t left = uint32_t(storedSize - readOffset);
            uint32_t got = left;
            if (inPlace != nullptr) {
                // The window takes in every stored byte left: whole blocks then decode from the stored
                // bytes themselves, where a block cut by a window's end would be copied into the
                // decoder's own input buffer first.
                readOffset += got;
            } else {
                uint32_t room = inputSize - buffered;
                memmove(input, input + inputConsumed, buffered);
                got = ReadStored(input + buffered, left < room ? left : room);
            }
            inputFill = buffered + got;
            inputConsumed = 0;
            refilled = got != 0;
        }
        // In place, the window of inputFill bytes ending at the read offset.
        const uint8_t* window = inPlace != nullptr ? inPlace + (readOffset - inputFill) : input;
        ZSTD_inBuffer in = {window, inputFill, inputConsumed};
        size_t before = out.pos;
        size_t result = ZSTD_decompressStream(Decoder(decoder), &out, &in);
        bool consumed = in.pos != inputConsumed;
        inputConsumed = uint32_t(in.pos);
        if (ZSTD_isError(result)) {
            failed = 1;
            break;
        }
        if (result == 0) // the end of the frame
            break;
        inputWanted = result < inputSize ? uint32_t(result) : inputSize;
        // Without new input, output or consumption the decoder is waiting for bytes the entry does not
        // have: the frame is cut.
        if (!refilled && !consumed && out.pos == before)
            break;
    }
    contentPosition += out.pos;
    return uint32_t(out.pos);
}
