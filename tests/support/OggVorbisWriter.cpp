/*
 * EncodeTone generates the sound, runs it through the Vorbis encoder and hands each packet to a
 * callback, the three headers first. The two public functions differ in that callback: one lays
 * the packets into Ogg pages, the other copies them into separate lists. Both count on the header
 * packets coming first.
 */
#include "support/OggVorbisWriter.h"

#include <cmath>
#include <cstring>
#include <functional>

#include <vorbis/vorbisenc.h>

namespace {

// Copies the page at once, as its pointers lead into the stream's own buffers, which later calls
// reuse.
void Append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

std::vector<uint8_t> PacketBytes(const ogg_packet& packet)
{
    return std::vector<uint8_t>(packet.packet, packet.packet + packet.bytes);
}

// Encodes the sound: the three header packets first, then every audio packet. False when the encoder
// refuses the format.
bool EncodeTone(uint32_t channels, uint32_t rate, uint32_t frames, const VorbisSound& sound,
                const std::function<void(ogg_packet&)>& take)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, long(channels), long(rate), sound.quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (!sound.title.empty())
        vorbis_comment_add_tag(&comment, "TITLE", sound.title.c_str());
    // A fixed seed makes the noise the same on every run.
    uint32_t noise = 12345;
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    take(header);
    take(commentPacket);
    take(codebooks);

    constexpr uint32_t kChunk = 1024;
    uint32_t at = 0;
    bool ended = false;
    while (!ended) {
        const uint32_t n = frames - at < kChunk ? frames - at : kChunk;
        // Reached after the last chunk, or straight away for zero frames; writing 0 lets the
        // encoder release what it still holds.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (uint32_t ch = 0; ch < channels; ++ch)
                for (uint32_t i = 0; i < n; ++i) {
                    noise = noise * 1103515245u + 12345u;
                    // Noise lies from -0.5 up to just below 0.5. The tone advances 0.05 radians
                    // per frame in channel 0 and 0.1 in channel 1, and at + i keeps its phase
                    // unbroken across chunks.
                    buffer[ch][i] = sound.noise ? 0.5f * (float(noise >> 16) / 32768.0f - 1.0f)
                                                : 0.25f * float(std::sin(double(at + i) * 0.05 * double(ch + 1)));
                }
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        // Drained after every write, since one chunk may complete several blocks or none. The
        // packet's data belongs to the encoder, so take must copy what it keeps.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
                take(packet);
        }
    }
    // Released in reverse order of setup; the info goes last because the encoder state refers to
    // it.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace

std::vector<uint8_t> WriteOggVorbis(uint32_t channels, uint32_t rate, uint32_t frames)
{
    std::vector<uint8_t> out;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    uint32_t packets = 0;
    ogg_page page;
    const bool encoded = EncodeTone(channels, rate, frames, VorbisSound(), [&](ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        // The headers end on a page of their own.
        if (++packets == 3) {
            while (ogg_stream_flush(&stream, &page) != 0)
                Append(out, page);
            return;
        }
        // Hands out pages only once libogg considers them full; the count keeps the first two
        // headers waiting for the flush at the third.
        while (packets > 3 && ogg_stream_pageout(&stream, &page) != 0)
            Append(out, page);
    });
    // Forces out the last, partly filled page, which pageout may have held back.
    while (encoded && ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);
    ogg_stream_clear(&stream);
    if (!encoded)
        out.clear();
    return out;
}

VorbisPackets EncodeVorbisPackets(uint32_t channels, uint32_t rate, uint32_t frames, const VorbisSound& sound)
{
    VorbisPackets out;
    // The first three packets fill headers; from then on its size sends the rest to audio.
    const bool encoded = EncodeTone(channels, rate, frames, sound, [&](ogg_packet& packet) {
        (out.headers.size() < 3 ? out.headers : out.audio).push_back(PacketBytes(packet));
    });
    if (!encoded)
        out = VorbisPackets();
    return out;
}
