/*
 * Decodes Ogg Vorbis by giving vorbisfile four callbacks that turn its read, seek, close and tell
 * requests into calls on the decoder's byte source. Open builds a fresh State, opens the stream
 * and fills the format; until vorbisfile has opened the stream, Seek and both reads fail.
 * ReadPcm16 and ReadFloat share one stream position and loop, because vorbisfile may return less
 * than was asked.
 */
#include "engine/audio/OggVorbisDecoder.h"

#include <cstring>

#include <vorbis/vorbisfile.h>

namespace {

constexpr uint32_t kMaxReadCalls = 256;

AudioByteSource* SourceOf(void* datasource)
{
    return static_cast<AudioByteSource*>(datasource);
}

size_t ReadCallback(void* buffer, size_t size, size_t count, void* datasource)
{
    // The product is formed in 64 bits so that it cannot wrap where size_t has 32, then clamped to
    // the source's 32-bit read length.
    const uint64_t bytes = uint64_t(size) * count;
    return SourceOf(datasource)->Read(buffer, bytes > UINT32_MAX ? UINT32_MAX : uint32_t(bytes));
}

int SeekCallback(void* datasource, ogg_int64_t offset, int whence)
{
    const AudioByteSource::Origin origin = whence == SEEK_SET   ? AudioByteSource::kFromStart
                                           : whence == SEEK_CUR ? AudioByteSource::kFromCurrent
                                                                : AudioByteSource::kFromEnd;
    return SourceOf(datasource)->Seek(int32_t(uint32_t(uint64_t(offset))), origin) ? 0 : -1;
}

// The source stays open: the decoder owns it.
int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* datasource)
{
    return long(SourceOf(datasource)->Tell());
}

} // namespace

struct OggVorbisDecoder::State {
    OggVorbis_File file;
    // Set only after ov_open_callbacks succeeds, so the destructor never passes ov_clear a
    // structure that was not set up.
    bool open = false;

    ~State()
    {
        if (open)
            ov_clear(&file);
    }
};

OggVorbisDecoder::OggVorbisDecoder(AudioByteSource* source, uint32_t sampleType) : AudioDecoder(source, sampleType) {}

OggVorbisDecoder::~OggVorbisDecoder() = default;

bool OggVorbisDecoder::Open()
{
    state = std::make_unique<State>();
    if (!source->Seek(0, AudioByteSource::kFromStart))
        return false;
    const ov_callbacks callbacks = {&ReadCallback, &SeekCallback, &CloseCallback, &TellCallback};
    if (ov_open_callbacks(source.Get(), &state->file, nullptr, 0, callbacks) < 0)
        return false;
    state->open = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    if (info == nullptr || info->channels <= 0 || info->rate <= 0)
        return false;
    format.channels = uint32_t(info->channels);
    format.sampleRate = uint32_t(info->rate);
    const ogg_int64_t total = ov_pcm_total(&state->file, -1);
    // ov_pcm_total is negative on error, which gives a duration of 0 here. 441000 frames at 44100
    // Hz give 10000 ms.
    const uint64_t ms = total > 0 ? uint64_t(total) * 1000 / format.sampleRate : 0;
    format.durationMs = ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
    return true;
}

// The new decoder takes over only the sample type and has no state, so it needs its own Open
// before it can seek or read.
bool OggVorbisDecoder::Clone(AudioByteSource* newSource, RefPtr<AudioDecoder>* out)
{
    *out = new OggVorbisDecoder(newSource, format.sampleType);
    return true;
}

bool OggVorbisDecoder::Seek(uint32_t frame)
{
    return state && state->open && ov_pcm_seek(&state->file, ogg_int64_t(frame)) == 0;
}

int32_t OggVorbisDecoder::ReadPcm16(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    *delivered = 0;
    if (!state || !state->open)
        return kFailed;
    auto* out = static_cast<char*>(buffer);
    uint32_t done = 0;
    for (uint32_t call = 0; call < kMaxReadCalls; ++call) {
        if (done == bytes) {
            *delivered = done;
            return kDelivered;
        }
        int section = 0;
        const uint32_t asked = bytes - done > 0x7FFFFFFF ? 0x7FFFFFFF : bytes - done;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. A result of 0 is
        // the stream's end and a negative one an error; both end the read with what was gathered.
        const long n = ov_read(&state->file, out + done, int(asked), 0, 2, 1, &section);
        if (n <= 0) {
            *delivered = done;
            return kEnded;
        }
        done += uint32_t(n);
    }
    *delivered = done;
    return done == bytes ? kDelivered : kFailed;
}

int32_t OggVorbisDecoder::ReadFloat(void* buffer, uint32_t bytes, uint32_t* delivered)
{
    *delivered = 0;
    if (!state || !state->open || format.channels == 0)
        return kFailed;
    const uint32_t frameBytes = format.channels * 4;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    for (uint32_t call = 0; call < kMaxReadCalls; ++call) {
        // Only whole frames are requested: in stereo a frame takes 8 bytes, so a request for 20
        // bytes delivers 16 and still returns kDelivered.
        const uint32_t frames = (bytes - done) / frameBytes;
        if (frames == 0) {
            *delivered = done;
            return kDelivered;
        }
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&state->file, &pcm, int(frames > 0x7FFFFFFF ? 0x7FFFFFFF : frames), &section);
        if (got <= 0) {
            *delivered = done;
            return kEnded;
        }
        // The current link may have another channel count than the first: only the format's channels are
        // written, and any the link lacks are silent.
        const vorbis_info* info = ov_info(&state->file, -1);
        const uint32_t linkChannels = info != nullptr && info->channels > 0 ? uint32_t(info->channels) : 0;
        for (uint32_t f = 0; f < uint32_t(got); ++f)
            for (uint32_t ch = 0; ch < format.channels; ++ch) {
                const float value = ch < linkChannels ? pcm[ch][f] : 0.0f;
                // vorbisfile keeps one array per channel, so samples are interleaved here: in
                // stereo, frame 3 of channel 1 lands (3 x 2 + 1) x 4 = 28 bytes past done. memcpy
                // lets the buffer have any alignment.
                std::memcpy(out + done + (f * format.channels + ch) * 4, &value, 4);
            }
        done += uint32_t(got) * frameBytes;
    }
    *delivered = done;
    return kFailed;
}
