#include "engine/files/ZlibFilterStream.h"

#include <cstdlib>
#include <zlib.h>

namespace {

z_stream* Coder(void* state)
{
    return static_cast<z_stream*>(state);
}

// Results of the inflater that mean the data (or the coder) is bad.
bool IsInflateFailure(int result)
{
    return result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR;
}

} // namespace

ZlibFilterStream::ZlibFilterStream(const RefPtr<File>& inner, bool writing, bool compress, int32_t level,
                                   uint64_t declaredLength, int32_t windowBits)
    : inner(inner), writing(writing ? 1 : 0), compress(compress ? 1 : 0), level(level),
      declaredLength(declaredLength), windowBits(windowBits)
{
    auto* coder = static_cast<z_stream*>(calloc(1, sizeof(z_stream)));
    if (coder == nullptr)
        return;
    int result = compress ? deflateInit(coder, level) : inflateInit2(coder, windowBits);
    if (result != Z_OK) {
        free(coder);
        return;
    }
    state = coder;
}

ZlibFilterStream::~ZlibFilterStream()
{
    Close();
}

void ZlibFilterStream::ReleaseState()
{
    if (state == nullptr)
        return;
    if (compress)
        deflateEnd(Coder(state));
    else
        inflateEnd(Coder(state));
    free(state);
    state = nullptr;
}

bool ZlibFilterStream::IsEof()
{
    if (!inner)
        return true;
    return writing ? inner->IsEof() : ended;
}

void ZlibFilterStream::Close()
{
    if (!inner)
        return;
    Flush();
    ReleaseState();
    inner->Close();
    inner.Reset();
}

uint32_t ZlibFilterStream::Read(void* destination, uint32_t count)
{
    if (writing || state == nullptr || !inner)
        return kFileError32;
    if (count == 0 || ended)
        return 0;
    z_stream* coder = Coder(state);
    coder->next_out = static_cast<Bytef*>(destination);
    coder->avail_out = count;
    int result = Z_OK;
    while (coder->avail_out != 0) {
        if (coder->avail_in == 0) {
            uint32_t got = inner->Read(window, kWindowSize);
            coder->next_in = window;
            coder->avail_in = got <= kWindowSize ? got : 0;
        }
        result = compress ? deflate(coder, inner->IsEof() ? Z_FINISH : Z_NO_FLUSH) : inflate(coder, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK) {
            // Truncated or damaged input, or an inner read that failed: an error, never a silent end.
            ended = true;
            return kFileError32;
        }
    }
    uint32_t produced = count - coder->avail_out;
    if (result == Z_STREAM_END)
        ended = true;
    total += produced;
    return produced;
}

bool ZlibFilterStream::WriteWindow(uint32_t produced)
{
    return produced == 0 || inner->Write(window, produced) == produced;
}

uint32_t ZlibFilterStream::Write(const void* source, uint32_t count)
{
    if (!writing || state == nullptr || !inner)
        return kFileError32;
    z_stream* coder = Coder(state);
    coder->next_in = static_cast<Bytef*>(const_cast<void*>(source));
    coder->avail_in = count;
    for (;;) {
        coder->next_out = window;
        coder->avail_out = kWindowSize;
        int result = compress ? deflate(coder, Z_NO_FLUSH) : inflate(coder, Z_NO_FLUSH);
        if (!compress && IsInflateFailure(result)) {
            ReleaseState();
            return kFileError32;
        }
        // A coder that refuses its input (a deflater already finished by Flush) or an inner file that
        // takes less than it is given loses data: that is a failed write, not a success.
        if (result == Z_STREAM_ERROR || !WriteWindow(kWindowSize - coder->avail_out))
            return kFileError32;
        if (coder->avail_out != 0)
            break;
    }
    if (compress && coder->avail_in != 0)
        return kFileError32;
    total += count;
    return count;
}

bool ZlibFilterStream::Flush()
{
    if (!inner)
        return false;
    if (!writing)
        return true;
    if (state == nullptr)
        return false;
    z_stream* coder = Coder(state);
    coder->next_in = nullptr;
    coder->avail_in = 0;
    bool ok = true;
    for (;;) {
        coder->next_out = window;
        coder->avail_out = kWindowSize;
        int result = compress ? deflate(coder, Z_FINISH) : inflate(coder, Z_FINISH);
        if (!compress && IsInflateFailure(result)) {
            ReleaseState();
            ok = false;
            break;
        }
        if (!WriteWindow(kWindowSize - coder->avail_out)) {
            ok = false;
            break;
        }
        if (coder->avail_out != 0) {
            // Compressed data that stops before its end is reported, not taken as complete.
            if (!compress && result != Z_STREAM_END)
                ok = false;
            break;
        }
    }
    return inner->Flush() && ok;
}

RefPtr<File> ZlibFilterStream::Clone()
{
    if (!inner)
        return RefPtr<File>();
    RefPtr<File> innerClone = inner->Clone();
    if (!innerClone)
        return RefPtr<File>();
    auto* clone = new ZlibFilterStream(innerClone, writing, compress, level, declaredLength, windowBits);
    clone->name = name;
    return RefPtr<File>(clone);
}
