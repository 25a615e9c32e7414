/*
 * Movies are built from the inside out: each element's body is finished in a byte vector before
 * Element puts its id and length in front, so no size has to be patched later. Pictures come from
 * libvpx, sound from EncodeVorbisPackets or from packets handed in. WriteMovie turns both into
 * timed blocks and sorts them, and WriteWebm cuts the sorted list into clusters. The helpers share
 * no state; what they need comes in as arguments.
 */
#include "support/WebmWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

namespace {

using Bytes = std::vector<uint8_t>;

// An id is written as its own bytes, from the highest that is not 0 (its length marker).
void PutId(Bytes& out, uint32_t id)
{
    // For 0x4286 the shift drops from 24 to 8, past the two zero bytes, and 0x42 0x86 go out. It
    // stops at 0, so one byte is written even for id 0.
    int shift = 24;
    while (shift > 0 && (id >> shift) == 0)
        shift -= 8;
    for (; shift >= 0; shift -= 8)
        out.push_back(uint8_t(id >> shift));
}

// Sizes always take eight bytes: simple, and every reader must accept them.
void PutSize(Bytes& out, uint64_t size)
{
    // The marker 0x01 announces an eight-byte size and leaves 56 bits for the value, hence the
    // start at shift 48. A body of 5 bytes gives 01 00 00 00 00 00 00 05.
    out.push_back(0x01);
    for (int shift = 48; shift >= 0; shift -= 8)
        out.push_back(uint8_t(size >> shift));
}

Bytes Element(uint32_t id, const Bytes& body)
{
    Bytes out;
    PutId(out, id);
    PutSize(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The value takes eight bytes, highest first, with its leading zeros kept; EBML integers may be
// padded this way.
Bytes Uint(uint32_t id, uint64_t value)
{
    Bytes body;
    for (int shift = 56; shift >= 0; shift -= 8)
        body.push_back(uint8_t(value >> shift));
    return Element(id, body);
}

// The double's bits are copied out with memcpy and then shifted, so the bytes come out highest
// first whatever the host's byte order.
Bytes Float(uint32_t id, double value)
{
    uint64_t bits = 0;
    memcpy(&bits, &value, sizeof bits);
    Bytes body;
    for (int shift = 56; shift >= 0; shift -= 8)
        body.push_back(uint8_t(bits >> shift));
    return Element(id, body);
}

Bytes Text(uint32_t id, const std::string& text)
{
    return Element(id, Bytes(text.begin(), text.end()));
}

void Add(Bytes& out, const Bytes& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

// The track's number is written under both 0xD7 and 0x73C5, so tracks need distinct numbers. Empty
// codec-private data leaves its element out altogether, and a type other than 1 or 2 gets neither
// a video nor an audio part.
Bytes TrackEntry(const WebmTrack& track)
{
    Bytes body;
    Add(body, Uint(0xD7, track.number));
    Add(body, Uint(0x73C5, track.number));
    Add(body, Uint(0x83, track.type));
    Add(body, Text(0x86, track.codecId));
    if (!track.codecPrivate.empty())
        Add(body, Element(0x63A2, track.codecPrivate));
    if (track.type == 1) {
        Bytes video;
        Add(video, Uint(0xB0, track.width));
        Add(video, Uint(0xBA, track.height));
        Add(body, Element(0xE0, video));
    } else if (track.type == 2) {
        Bytes audio;
        Add(audio, Float(0xB5, track.rate));
        Add(audio, Uint(0x9F, track.channels));
        Add(body, Element(0xE1, audio));
    }
    return Element(0xAE, body);
}

Bytes SimpleBlock(const WebmBlock& block, int64_t clusterMs)
{
    Bytes body;
    // The track number is a one-byte EBML number with its marker in the top bit: track 2 gives
    // 0x82. Only numbers up to 127 keep their value.
    body.push_back(uint8_t(0x80 | (block.track & 0x7F)));
    // The time is signed and counts from the cluster's, so a block may lie up to 32768 ms before
    // it or 32767 ms after it. A block at 967 in a cluster at 1000 gives -33, written FF DF.
    const int16_t relative = int16_t(block.timeMs - clusterMs);
    body.push_back(uint8_t(uint16_t(relative) >> 8));
    body.push_back(uint8_t(relative));
    // Apart from the key bit the flags stay 0, which means no lacing: the data is one whole frame.
    body.push_back(block.key ? 0x80 : 0x00);
    body.insert(body.end(), block.data.begin(), block.data.end());
    return Element(0xA3, body);
}

} // namespace

std::vector<uint8_t> WriteWebm(const std::vector<WebmTrack>& tracks, const std::vector<WebmBlock>& blocks,
                               uint32_t clusterBlocks)
{
    Bytes header;
    Add(header, Uint(0x4286, 1));
    Add(header, Uint(0x42F7, 1));
    Add(header, Uint(0x42F2, 4));
    Add(header, Uint(0x42F3, 8));
    Add(header, Text(0x4282, "webm"));
    Add(header, Uint(0x4287, 2));
    Add(header, Uint(0x4285, 2));

    Bytes segment;
    Bytes info;
    // Nanoseconds per time code unit: 1000000 makes cluster and block times milliseconds, the unit
    // of timeMs.
    Add(info, Uint(0x2AD7B1, 1000000));
    Add(info, Text(0x4D80, "kvz2 tests"));
    Add(info, Text(0x5741, "kvz2 tests"));
    Add(segment, Element(0x1549A966, info));
    Bytes trackList;
    for (const WebmTrack& track : tracks)
        Add(trackList, TrackEntry(track));
    Add(segment, Element(0x1654AE6B, trackList));

    // With the default of 8, 20 blocks make clusters of 8, 8 and 4; no blocks make no cluster.
    // clusterBlocks must be above 0, as it is the loop's step.
    for (size_t first = 0; first < blocks.size(); first += clusterBlocks) {
        // The first block sets the cluster's time even when a later one is earlier; that one then
        // gets a negative relative time.
        const int64_t clusterMs = blocks[first].timeMs;
        Bytes cluster;
        Add(cluster, Uint(0xE7, uint64_t(clusterMs)));
        for (size_t i = first; i < blocks.size() && i < first + clusterBlocks; ++i)
            Add(cluster, SimpleBlock(blocks[i], clusterMs));
        Add(segment, Element(0x1F43B675, cluster));
    }

    Bytes out = Element(0x1A45DFA3, header);
    Add(out, Element(0x18538067, segment));
    return out;
}

std::vector<uint8_t> XiphLace(const std::vector<std::vector<uint8_t>>& packets)
{
    Bytes out;
    if (packets.empty())
        return out;
    // One byte holds count - 1, so at most 256 packets fit.
    out.push_back(uint8_t(packets.size() - 1));
    for (size_t i = 0; i + 1 < packets.size(); ++i) {
        size_t size = packets[i].size();
        // A size is a run of 255s closed by a smaller byte: 600 gives 255 255 90, and 255 gives
        // 255 0. The closing 0 is needed, as the reader adds bytes until one is below 255.
        for (; size >= 255; size -= 255)
            out.push_back(255);
        out.push_back(uint8_t(size));
    }
    for (const Bytes& packet : packets)
        Add(out, packet);
    return out;
}

namespace {

// Fills the rows of one plane with value, in samples of one byte, or of two (value scaled to the depth).
void FillPlane(vpx_image_t& image, int plane, uint32_t width, uint32_t height, uint8_t value, uint32_t bitDepth)
{
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are found by the stride, not the width, because libvpx may pad them.
        uint8_t* row = image.planes[plane] + y * uint32_t(image.stride[plane]);
        if (bitDepth == 8) {
            memset(row, value, width);
            continue;
        }
        // Scaling keeps the grey the same at each depth: 128 becomes 512 at 10 bits and 2048 at
        // 12, still neutral for chroma.
        const uint16_t wide = uint16_t(value << (bitDepth - 8));
        for (uint32_t x = 0; x < width; ++x)
            memcpy(row + 2 * x, &wide, 2);
    }
}

// Encodes one flat picture per luma value and gathers the frame packets in the order the encoder
// gives them. When the configuration or the encoder cannot be set up, the result is empty rather
// than an exception.
std::vector<Bytes> EncodeVpxFrames(vpx_codec_iface_t* encoder, uint32_t width, uint32_t height,
                                   const std::vector<uint8_t>& lumas, uint32_t bitDepth = 8)
{
    std::vector<Bytes> frames;
    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(encoder, &config, 0) != VPX_CODEC_OK)
        return frames;
    config.g_w = width;
    config.g_h = height;
    config.g_timebase = {1, 30};
    config.g_threads = 1;
    config.g_lag_in_frames = 0; // one packet per picture, no hidden frames
    config.rc_target_bitrate = 400;
    // Constant quality mode, in which the CQ level set below steers the quantizer.
    config.rc_end_usage = VPX_Q;
    if (bitDepth != 8) {
        // Profile 2 is VP9's 4:2:0 profile for more than 8 bits. The input depth equals the
        // stream's, matching the samples FillPlane writes.
        config.g_profile = 2;
        config.g_bit_depth = vpx_bit_depth_t(bitDepth);
        config.g_input_bit_depth = bitDepth;
    }
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, encoder, &config, bitDepth != 8 ? VPX_CODEC_USE_HIGHBITDEPTH : 0) != VPX_CODEC_OK)
        return frames;
    vpx_codec_control(&codec, VP8E_SET_CPUUSED, 8);
    vpx_codec_control(&codec, VP8E_SET_CQ_LEVEL, 4);

    vpx_image_t image;
    vpx_img_alloc(&image, bitDepth != 8 ? VPX_IMG_FMT_I42016 : VPX_IMG_FMT_I420, width, height, 1);
    image.bit_depth = bitDepth;
    // Drains the packets that are ready, with a fresh iterator each time. The bytes are copied
    // because the encoder owns the packet's buffer and may reuse it at the next call.
    auto take = [&]() {
        vpx_codec_iter_t iterator = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iterator)) {
            if (packet->kind == VPX_CODEC_CX_FRAME_PKT) {
                const auto* bytes = static_cast<const uint8_t*>(packet->data.frame.buf);
                frames.emplace_back(bytes, bytes + packet->data.frame.sz);
            }
        }
    };
    for (size_t i = 0; i < lumas.size(); ++i) {
        FillPlane(image, 0, width, height, lumas[i], bitDepth);
        // Chroma planes are half size rounded up, so a picture 33 wide has 17 chroma samples per
        // row.
        FillPlane(image, 1, (width + 1) / 2, (height + 1) / 2, 128, bitDepth);
        FillPlane(image, 2, (width + 1) / 2, (height + 1) / 2, 128, bitDepth);
        // Time stamps just count pictures in the 1/30 time base; the movie's real times are set in
        // WriteMovie.
        vpx_codec_encode(&codec, &image, vpx_codec_pts_t(i), 1, 0, VPX_DL_REALTIME);
        take();
    }
    // A null image tells the encoder that the input has ended, so whatever it still holds comes
    // out in the last take.
    vpx_codec_encode(&codec, nullptr, 0, 1, 0, VPX_DL_REALTIME);
    take();
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);
    return frames;
}

} // namespace

std::vector<std::vector<uint8_t>> EncodeVp9Frames(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas)
{
    return EncodeVpxFrames(vpx_codec_vp9_cx(), width, height, lumas);
}

std::vector<std::vector<uint8_t>> EncodeVp8Frames(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas)
{
    return EncodeVpxFrames(vpx_codec_vp8_cx(), width, height, lumas);
}

std::vector<uint8_t> WriteMovie(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas, double fps,
                                const MovieLayout& layout)
{
    std::vector<WebmTrack> tracks;
    WebmTrack video;
    video.number = 1;
    video.type = 1;
    video.codecId = layout.vp8 ? "V_VP8" : "V_VP9";
    video.width = width;
    video.height = height;
    tracks.push_back(video);

    std::vector<WebmBlock> blocks;
    const std::vector<Bytes> pictures = layout.vp8 ? EncodeVp8Frames(width, height, lumas)
                                                   : EncodeVpxFrames(vpx_codec_vp9_cx(), width, height, lumas,
                                                                     layout.bitDepth);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Each time is computed from the index, so rounding errors do not add up: at 30 fps the
        // pictures fall at 0, 33, 67 and 100 ms.
        const int64_t timeMs = int64_t(std::llround((layout.pictureStart + double(i) / fps) * 1000.0));
        blocks.push_back({1, timeMs, i == 0, pictures[i]});
    }
    if (layout.soundFrames != 0) {
        const VorbisPackets sound = layout.packets != nullptr
            ? *layout.packets
            : EncodeVorbisPackets(layout.channels, layout.rate, layout.soundFrames, layout.sound);
        WebmTrack audio;
        audio.number = 2;
        audio.type = 2;
        audio.codecId = "A_VORBIS";
        audio.codecPrivate = XiphLace(sound.headers);
        audio.channels = layout.channels;
        audio.rate = double(layout.rate);
        tracks.push_back(audio);
        // The length in seconds; rate must not be 0 once soundFrames is set.
        const double length = double(layout.soundFrames) / double(layout.rate);
        for (size_t i = 0; i < sound.audio.size(); ++i) {
            // Four packets over one second of sound starting at 0.5 get 0.5, 0.75, 1.0 and 1.25 s,
            // whatever each of them decodes to.
            const double at = layout.soundStart + length * double(i) / double(sound.audio.size());
            blocks.push_back({2, int64_t(std::llround(at * 1000.0)), true, sound.audio[i]});
        }
    }
    // On equal times the higher track number wins, which puts sound (2) before pictures (1). The
    // sort must be stable: packets of one track can round to the same millisecond and still have
    // to stay in decoding order.
    std::stable_sort(blocks.begin(), blocks.end(), [](const WebmBlock& a, const WebmBlock& b) {
        return a.timeMs < b.timeMs || (a.timeMs == b.timeMs && a.track > b.track);
    });
    return WriteWebm(tracks, blocks);
}

std::vector<uint8_t> WriteTestMovie(uint32_t width, uint32_t height, const std::vector<uint8_t>& lumas, double fps,
                                    uint32_t channels, uint32_t rate, uint32_t soundFrames)
{
    // Fields not set here keep their defaults: 8-bit VP9 and both tracks starting at 0.
    MovieLayout layout;
    layout.channels = channels;
    layout.rate = rate;
    layout.soundFrames = soundFrames;
    return WriteMovie(width, height, lumas, fps, layout);
}
