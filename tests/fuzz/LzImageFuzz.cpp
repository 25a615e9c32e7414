// Fuzz target of the game library's LZ decoders: any bytes as an image. The one-shot decoder and the
// stream decoder (fed in pieces whose sizes come from the input) must stay inside the output of the raw
// size and end; when both succeed they must agree.
#include <cstdint>
#include <cstring>
#include <vector>

#include "libsrc2/ravav/file/GcLz.h"

namespace {

// Raw sizes above this are not decoded: the output would not be allocated by any caller either.
constexpr uint32_t kOutputLimit = 1 << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kGcLzHeaderSize)
        return 0;
    uint32_t raw = GcLzRawSize(data);
    if (raw > kOutputLimit)
        return 0;
    // Exactly the raw size, so that the sanitizers catch any write past it.
    std::vector<uint8_t> oneShot(raw);
    uint32_t whole = GcLzDecodeSized(data, uint32_t(size), raw != 0 ? oneShot.data() : reinterpret_cast<uint8_t*>(&raw));

    std::vector<uint8_t> streamed(raw);
    uint8_t dummy[1];
    GcLzStreamDecoder decoder;
    if (!decoder.Init(data, raw != 0 ? streamed.data() : dummy))
        return 0;
    uint32_t step = 1 + data[size - 1] % 13;
    size_t at = 0;
    bool ok = true;
    while (ok && at < size && !decoder.IsIdle()) {
        uint32_t n = at == 0 ? uint32_t(kGcLzHeaderSize + step) : step;
        if (n > size - at)
            n = uint32_t(size - at);
        ok = decoder.Feed(data + at, n);
        at += n;
        step = step * 5 % 17 + 1;
    }
    bool clean = ok && decoder.IsIdle() && !decoder.HasFailed();
    if (clean && whole != kGcLzError && raw != 0 && memcmp(oneShot.data(), streamed.data(), raw) != 0)
        __builtin_trap();
    return 0;
}
