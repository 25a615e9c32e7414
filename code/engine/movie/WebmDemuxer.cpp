/*
 * Splits a WebM file into video frames for the caller and sound packets for the sink, by feeding a
 * push parser whose callbacks land here. Open feeds it until the first cluster; each ReadFrame
 * feeds it on until a callback pauses it or the file ends. The callbacks report back through
 * framePending, soundHeld and framesPassed, which ReadFrame turns into its result. Cluster, block
 * and frame callbacks build on each other: the cluster's time and the block's track and stamp are
 * kept for the frames that follow.
 */
#include "engine/movie/WebmDemuxer.h"

namespace {

// Returned by a callback to stop the parser where it stands; the same callback runs again on the next feed.
const webm::Status kPause(webm::Status::kWouldBlock);
const webm::Status kDone(webm::Status::kOkCompleted);

// A codec id from the file as the log may show it: printable ASCII, at most 32 characters.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text.substr(0, 32))
        shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return shown;
}

// Reads exactly count bytes from the parser's reader, or fails.
webm::Status ReadAll(webm::Reader* source, uint8_t* buffer, uint64_t count, uint64_t* remaining)
{
    // The reader may deliver less than asked, so this loops, at most 1 MiB a call. No progress
    // counts as failure even with a good status, or the loop would never end.
    while (count != 0) {
        uint64_t done = 0;
        const size_t ask = count > 0x100000 ? 0x100000 : size_t(count);
        const webm::Status status = source->Read(ask, buffer, &done);
        if (done == 0)
            return status.ok() ? webm::Status(webm::Status::kEndOfFile) : status;
        buffer += done;
        count -= done;
        *remaining -= done;
    }
    return kDone;
}

webm::Status SkipAll(webm::Reader* source, uint64_t* remaining)
{
    while (*remaining != 0) {
        uint64_t done = 0;
        const webm::Status status = source->Skip(*remaining, &done);
        if (done == 0)
            return status.ok() ? webm::Status(webm::Status::kEndOfFile) : status;
        *remaining -= done;
    }
    return kDone;
}

} // namespace

// The returned pointers lead into data, which must outlive them. Bytes 2, 30, 255, 45 announce
// three packets: 30 bytes, 255 + 45 = 300 bytes, and whatever is left.
std::vector<std::pair<const uint8_t*, uint32_t>> XiphUnlace(const uint8_t* data, uint32_t size)
{
    std::vector<std::pair<const uint8_t*, uint32_t>> packets;
    if (size == 0)
        return packets;
    const uint32_t count = uint32_t(data[0]) + 1;
    uint32_t at = 1;
    std::vector<uint32_t> sizes;
    // The last packet has no size of its own, so one size fewer than count is read.
    for (uint32_t k = 0; k + 1 < count; ++k) {
        uint32_t packetSize = 0;
        for (;;) {
            if (at >= size)
                return packets;
            const uint8_t lace = data[at++];
            packetSize += lace;
            // No packet is larger than the data, so the sum stays far from overflowing.
            if (packetSize > size)
                return packets;
            // A 255 means the size goes on, so a size of exactly 255 is stored as 255, 0.
            if (lace != 255)
                break;
        }
        if (packetSize == 0)
            return packets;
        sizes.push_back(packetSize);
    }
    for (const uint32_t packetSize : sizes) {
        // at never passes size, so the subtraction cannot wrap.
        if (packetSize > size - at)
            return {};
        packets.emplace_back(data + at, packetSize);
        at += packetSize;
    }
    if (at >= size)
        return {};
    packets.emplace_back(data + at, size - at);
    return packets;
}

bool WebmDemuxer::Open(File* source, MoviePacketSink* packetSink)
{
    Close();
    refusal.clear();
    if (source == nullptr) {
        refusal = "no file";
        return false;
    }
    file = source;
    // Not owned: the sink must stay alive until Close.
    sink = packetSink;
    reader = std::make_unique<WebmFileReader>(source);
    parser = std::make_unique<webm::WebmParser>();
    phase = Phase::kHeaders;

    const webm::Status status = parser->Feed(this, reader.get());
    // The pause that OnClusterBegin makes at the first cluster is the normal outcome here. A
    // completed parse means that the file ended before any cluster came.
    const bool paused = status.code == webm::Status::kWouldBlock && phase == Phase::kFrames;
    if (!paused && !status.completed_ok())
        return Fail("its headers cannot be read");
    if (!sawEbml || !sawSegment)
        return Fail("it is not a WebM file");
    if (videoTrack == 0)
        return Fail("it has no video track");
    if (!videoCodec.starts_with("V_VP8") && !videoCodec.starts_with("V_VP9"))
        return Fail("its video codec \"" + Printable(videoCodec) + "\" begins with neither V_VP8 nor V_VP9");
    phase = Phase::kFrames;
    // A movie without clusters has no frame to give.
    if (!paused)
        ended = true;
    return true;
}

bool WebmDemuxer::Fail(const std::string& reason)
{
    // The seek must come before Close, which gives up the file.
    if (file)
        file->Seek(0, SeekStart);
    Close();
    refusal = reason;
    return false;
}

int32_t WebmDemuxer::ReadFrame()
{
    if (ended || !parser)
        return kEnd;
    // Clearing these lets MustPause answer false again, so the callback that paused last time can
    // now go on.
    framePending = false;
    frameSize = 0;
    framesPassed = 0;
    // The kept packet goes first, before the parser can reach a later one, so sound stays in file
    // order.
    if (soundHeld && !OfferHeldSound())
        return kNotYet;
    // The parser had already finished and only the kept packet was outstanding; it has now been
    // taken.
    if (parserDone) {
        ended = true;
        return kEnd;
    }
    const webm::Status status = parser->Feed(this, reader.get());
    // Looked at before the status, because a taken frame is handed out whether the parser then
    // paused or, after the file's last frame, completed.
    if (framePending)
        return kFramePending;
    if (status.completed_ok()) {
        // No callback is left to pause, so the end is put off until the sink has taken the last
        // packet.
        if (soundHeld) {
            parserDone = true;
            return kNotYet;
        }
        ended = true;
        return kEnd;
    }
    if (status.code == webm::Status::kWouldBlock && (soundHeld || framesPassed >= kFramesPerRead))
        return kNotYet;
    // A parser or read error: nothing more can come from this file.
    ended = true;
    return kError;
}

void WebmDemuxer::Close()
{
    parser.reset();
    reader.reset();
    file.Reset();
    sink = nullptr;
    phase = Phase::kClosed;
    sawEbml = sawSegment = framePending = ended = false;
    parserDone = soundHeld = false;
    // Swapping with an empty vector gives the memory back, which clear need not do.
    std::vector<uint8_t>().swap(heldSound);
    heldTimeNs = 0;
    framesPassed = 0;
    // Nanoseconds per tick, so 1 ms unless the file says otherwise.
    timecodeScale = 1000000;
    clusterTimecode = blockTrack = 0;
    blockTimeNs = 0;
    blockKey = false;
    videoTrack = audioTrack = 0;
    videoCodec.clear();
    audioCodec.clear();
    audioPrivate.clear();
    std::vector<uint8_t>().swap(frame);
    frameSize = 0;
    frameTimeNs = 0;
    frameKey = false;
    audioPackets = 0;
}

webm::Status WebmDemuxer::OnEbml(const webm::ElementMetadata&, const webm::Ebml&)
{
    sawEbml = true;
    return kDone;
}

webm::Status WebmDemuxer::OnSegmentBegin(const webm::ElementMetadata&, webm::Action* action)
{
    sawSegment = true;
    *action = webm::Action::kRead;
    return kDone;
}

webm::Status WebmDemuxer::OnInfo(const webm::ElementMetadata&, const webm::Info& info)
{
    // A scale of 0 is ignored, since it would put every frame at time 0.
    if (info.timecode_scale.is_present() && info.timecode_scale.value() != 0)
        timecodeScale = info.timecode_scale.value();
    return kDone;
}

webm::Status WebmDemuxer::OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry)
{
    // The last track of each kind wins.
    const uint64_t number = entry.track_number.value();
    if (entry.track_type.value() == webm::TrackType::kVideo) {
        videoTrack = number;
        videoCodec = entry.codec_id.value();
    } else if (entry.track_type.value() == webm::TrackType::kAudio) {
        audioTrack = number;
        audioCodec = entry.codec_id.value();
        // For Vorbis these are the three laced headers that MovieSound::ReadHeaders takes apart.
        audioPrivate = entry.codec_private.value();
    }
    return kDone;
}

webm::Status WebmDemuxer::OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                         webm::Action* action)
{
    if (phase == Phase::kHeaders) {
        // The track list is complete: Open checks it before any frame is read.
        phase = Phase::kFrames;
        // The parser repeats this callback on the next feed; the phase has changed by then, so the
        // cluster is entered.
        return kPause;
    }
    // Tested before anything is changed, because the callback will run again for the same cluster.
    if (MustPause())
        return kPause;
    clusterTimecode = cluster.timecode.value();
    *action = webm::Action::kRead;
    return kDone;
}

webm::Status WebmDemuxer::OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                             webm::Action* action)
{
    *action = webm::Action::kRead;
    return BeginBlock(block, block.is_key_frame);
}

webm::Status WebmDemuxer::OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action)
{
    *action = webm::Action::kRead;
    // A plain Block carries no key flag of its own, so its frames are reported as not key.
    return BeginBlock(block, false);
}

// Turns the block's stamp, relative to its cluster, into nanoseconds: cluster 5000 plus block 40
// is 5040 ticks, at 1000000 ns each 5.04 s.
webm::Status WebmDemuxer::BeginBlock(const webm::Block& block, bool key)
{
    if (MustPause())
        return kPause;
    blockTrack = block.track_number;
    blockKey = key;
    // Time stamps come from the file: clamp rather than overflow.
    int64_t ticks = 0;
    // The mask drops the top bit, so the cast cannot turn a huge cluster time negative.
    if (__builtin_add_overflow(int64_t(clusterTimecode & 0x7FFFFFFFFFFFFFFFull), int64_t(block.timecode), &ticks))
        ticks = INT64_MAX;
    // Block stamps are signed: cluster 10 with block -20 would lie before the movie's start and
    // becomes 0.
    if (ticks < 0)
        ticks = 0;
    int64_t ns = 0;
    if (__builtin_mul_overflow(ticks, int64_t(timecodeScale & 0x7FFFFFFFFFFFFFFFull), &ns))
        ns = INT64_MAX;
    blockTimeNs = ns;
    return kDone;
}

webm::Status WebmDemuxer::OnFrame(const webm::FrameMetadata&, webm::Reader* source, std::uint64_t* remaining)
{
    // Needed here as well as in BeginBlock, because a laced block brings several frames after a
    // single block callback.
    if (MustPause())
        return kPause;
    if (videoTrack != 0 && blockTrack == videoTrack)
        return TakeVideoFrame(source, remaining);
    // Counts sound frames and frames of other tracks alike, so a long run of either ends the read
    // with kNotYet.
    ++framesPassed;
    if (audioTrack != 0 && blockTrack == audioTrack)
        return ForwardAudioFrame(source, remaining);
    return SkipAll(source, remaining);
}

webm::Status WebmDemuxer::TakeVideoFrame(webm::Reader* source, std::uint64_t* remaining)
{
    int64_t total = 0;
    int64_t available = 0;
    // A frame longer than the rest of the file is a broken size, not a reason to allocate it.
    if (reader->Length(&total, &available) != 0 || *remaining > uint64_t(total) - reader->Position())
        return webm::Status(webm::Status::kInvalidElementSize);
    const uint32_t size = uint32_t(*remaining);
    // The buffer only grows: after frames of 9000 and 4000 bytes it still holds 9000, and
    // frameSize alone tells how much is valid.
    if (size > frame.size())
        frame.assign(size, 0);
    const webm::Status status = ReadAll(source, frame.data(), size, remaining);
    if (!status.completed_ok())
        return status;
    frameSize = size;
    frameTimeNs = blockTimeNs;
    frameKey = blockKey;
    // Set last, so a frame that could not be read whole is never handed out.
    framePending = true;
    return kDone;
}

webm::Status WebmDemuxer::ForwardAudioFrame(webm::Reader* source, std::uint64_t* remaining)
{
    int64_t total = 0;
    int64_t available = 0;
    if (reader->Length(&total, &available) != 0 || *remaining > uint64_t(total) - reader->Position())
        return webm::Status(webm::Status::kInvalidElementSize);
    if (sink == nullptr)
        return SkipAll(source, remaining);
    // The sink is given a pointer into this buffer, which the next sound frame overwrites.
    heldSound.resize(static_cast<size_t>(*remaining));
    const webm::Status status = ReadAll(source, heldSound.data(), heldSound.size(), remaining);
    // A packet that could not be read whole never reaches the sound decoder.
    if (!status.completed_ok())
        return status;
    // Must be set before the offer, which sends it along with the packet.
    heldTimeNs = blockTimeNs;
    // A refused packet is kept: the parser pauses at its next callback and the next read offers it again.
    soundHeld = !OfferHeldSound();
    // Done even when the sink refused: the frame's bytes are already consumed, so the parser must
    // not deliver it again.
    return kDone;
}

bool WebmDemuxer::OfferHeldSound()
{
    if (!sink->WritePacket({heldSound.data(), uint32_t(heldSound.size()), 0, 0, -1, audioPackets, heldTimeNs}))
        return false;
    soundHeld = false;
    // Advances only when a packet is taken, so a refused one keeps its number on the next offer.
    ++audioPackets;
    return true;
}
