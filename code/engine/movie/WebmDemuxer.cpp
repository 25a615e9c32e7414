#include "engine/movie/WebmDemuxer.h"

#include <cstring>

namespace {

// Returned by a callback to stop the parser where it stands; the same callback runs again on the next feed.
const webm::Status kPause(webm::Status::kWouldBlock);
const webm::Status kDone(webm::Status::kOkCompleted);

bool StartsWith(const std::string& text, const char* prefix, size_t count)
{
    return text.size() >= count && memcmp(text.data(), prefix, count) == 0;
}

// Reads exactly count bytes from the parser's reader, or fails.
webm::Status ReadAll(webm::Reader* source, uint8_t* buffer, uint64_t count, uint64_t* remaining)
{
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

std::vector<std::pair<const uint8_t*, uint32_t>> SplitVorbisHeaders(const uint8_t* data, uint32_t size)
{
    static const char kMark[] = "vorbis";
    constexpr uint32_t kMarkSize = 6;
    std::vector<uint32_t> starts;
    // The first mark cannot use byte 0: a header packet starts with its type byte before the mark.
    for (uint32_t i = 1; size >= kMarkSize && i <= size - kMarkSize; ++i) {
        if (memcmp(data + i, kMark, kMarkSize) == 0)
            starts.push_back(i - 1);
    }
    std::vector<std::pair<const uint8_t*, uint32_t>> packets;
    for (size_t k = 0; k < starts.size(); ++k) {
        const uint32_t end = k + 1 < starts.size() ? starts[k + 1] : size;
        packets.emplace_back(data + starts[k], end - starts[k]);
    }
    return packets;
}

bool WebmDemuxer::Open(File* source, MoviePacketSink* packetSink)
{
    Close();
    if (source == nullptr)
        return false;
    file = source;
    sink = packetSink;
    reader = std::make_unique<WebmFileReader>(source);
    parser = std::make_unique<webm::WebmParser>();
    phase = Phase::kHeaders;

    const webm::Status status = parser->Feed(this, reader.get());
    const bool paused = status.code == webm::Status::kWouldBlock && phase == Phase::kFrames;
    if (!paused && !status.completed_ok())
        return Fail();
    if (!sawEbml || !sawSegment || videoTrack == 0)
        return Fail();
    // Both VP kinds go to the one picture decoder.
    if (!StartsWith(videoCodec, "V_VP8", 5) && !StartsWith(videoCodec, "V_VP9", 5))
        return Fail();
    phase = Phase::kFrames;
    // A movie without clusters has no frame to give.
    if (!paused)
        ended = true;
    return true;
}

bool WebmDemuxer::Fail()
{
    if (file)
        file->Seek(0, SeekStart);
    Close();
    return false;
}

int32_t WebmDemuxer::ReadFrame()
{
    if (ended || !parser)
        return kEnd;
    framePending = false;
    frameSize = 0;
    const webm::Status status = parser->Feed(this, reader.get());
    if (framePending)
        return kFramePending;
    if (status.completed_ok()) {
        ended = true;
        return kEnd;
    }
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
        return kPause;
    }
    if (framePending)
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
    return BeginBlock(block, false);
}

webm::Status WebmDemuxer::BeginBlock(const webm::Block& block, bool key)
{
    if (framePending)
        return kPause;
    blockTrack = block.track_number;
    blockKey = key;
    // Time stamps come from the file: clamp rather than overflow.
    int64_t ticks = 0;
    if (__builtin_add_overflow(int64_t(clusterTimecode & 0x7FFFFFFFFFFFFFFFull), int64_t(block.timecode), &ticks))
        ticks = INT64_MAX;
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
    if (framePending)
        return kPause;
    if (videoTrack != 0 && blockTrack == videoTrack)
        return TakeVideoFrame(source, remaining);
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
    if (size > frame.size())
        frame.assign(size, 0);
    const webm::Status status = ReadAll(source, frame.data(), size, remaining);
    if (!status.completed_ok())
        return status;
    frameSize = size;
    frameTimeNs = blockTimeNs;
    frameKey = blockKey;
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
    std::vector<uint8_t> bytes(static_cast<size_t>(*remaining));
    const webm::Status status = ReadAll(source, bytes.data(), bytes.size(), remaining);
    // A packet that could not be read whole never reaches the sound decoder.
    if (!status.completed_ok())
        return status;
    sink->WritePacket({bytes.data(), uint32_t(bytes.size()), 0, 0, -1, audioPackets});
    ++audioPackets;
    return kDone;
}
