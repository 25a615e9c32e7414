#pragma once
// Reads a WebM movie: finds its video and sound tracks, then hands out the video frames one at a time with
// their time stamps, forwarding every sound frame it passes on the way to a packet sink.
//
// The parser is pushed forward from the reader and pauses itself as soon as a video frame has been taken,
// so the file is read only as far as the pictures due. A read never waits for another thread: when the
// sink has no room for a sound packet the demuxer keeps it and pauses, and a read also pauses after
// passing kFramesPerRead other frames, so one read does bounded work however far the sound runs ahead.
// One demuxer per open movie; one thread at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <webm/callback.h>
#include <webm/webm_parser.h>

#include "engine/files/File.h"
#include "engine/movie/MoviePacket.h"
#include "engine/movie/WebmFileReader.h"

// The packets of Xiph-laced data (the Vorbis headers in codec-private data): a byte holding the packet
// count less one, the size of every packet but the last as bytes of 255 ended by a smaller one, then the
// packets in order, the last taking the rest. Empty when the sizes run past the data or a packet is empty.
std::vector<std::pair<const uint8_t*, uint32_t>> XiphUnlace(const uint8_t* data, uint32_t size);

class WebmDemuxer final : private webm::Callback {
public:
    enum ReadResult : int32_t { kFramePending = 0, kEnd = 1, kError = -1, kNotYet = 2 };
    static constexpr uint32_t kFramesPerRead = 64;

    WebmDemuxer() = default;
    ~WebmDemuxer() override { Close(); }
    WebmDemuxer(const WebmDemuxer&) = delete;
    WebmDemuxer& operator=(const WebmDemuxer&) = delete;

    // Reads the headers and track list up to the first cluster. False, with the file seeked back to 0, the
    // demuxer closed and RefusalReason set, when they cannot be parsed or the video track's codec id begins
    // with neither "V_VP8" nor "V_VP9". Sound frames go to sink (none: skipped).
    bool Open(File* file, MoviePacketSink* sink);
    // The next video frame, the end, or kNotYet: the sink refused a sound packet or the read passed its
    // share of other frames, and a later call goes on from there. After the end or an error every call
    // answers the end.
    int32_t ReadFrame();
    void Close();

    const uint8_t* FrameData() const { return frame.data(); }
    uint32_t FrameSize() const { return frameSize; }
    int64_t FrameTimeNs() const { return frameTimeNs; }
    bool FrameIsKey() const { return frameKey; }
    bool AtEnd() const { return ended; }
    bool IsOpen() const { return reader != nullptr; }

    uint64_t VideoTrack() const { return videoTrack; }
    // Codec ids are known by their beginnings: "V_VP8" (5 characters) and "A_VORBIS" (8).
    bool VideoIsVp8() const { return videoCodec.starts_with("V_VP8"); }
    // Why the last Open failed, for the log; empty after a successful one.
    const std::string& RefusalReason() const { return refusal; }
    uint64_t AudioTrack() const { return audioTrack; }
    const std::string& AudioCodec() const { return audioCodec; }
    bool AudioIsVorbis() const { return audioCodec.starts_with("A_VORBIS"); }
    const std::vector<uint8_t>& AudioPrivate() const { return audioPrivate; }
    int64_t AudioPacketCount() const { return audioPackets; }

private:
    enum class Phase { kClosed, kHeaders, kFrames };

    webm::Status OnEbml(const webm::ElementMetadata& metadata, const webm::Ebml& ebml) override;
    webm::Status OnSegmentBegin(const webm::ElementMetadata& metadata, webm::Action* action) override;
    webm::Status OnInfo(const webm::ElementMetadata& metadata, const webm::Info& info) override;
    webm::Status OnTrackEntry(const webm::ElementMetadata& metadata, const webm::TrackEntry& entry) override;
    webm::Status OnClusterBegin(const webm::ElementMetadata& metadata, const webm::Cluster& cluster,
                                webm::Action* action) override;
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata& metadata, const webm::SimpleBlock& block,
                                    webm::Action* action) override;
    webm::Status OnBlockBegin(const webm::ElementMetadata& metadata, const webm::Block& block,
                              webm::Action* action) override;
    webm::Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* source, std::uint64_t* remaining) override;

    webm::Status BeginBlock(const webm::Block& block, bool key);
    webm::Status TakeVideoFrame(webm::Reader* source, std::uint64_t* remaining);
    webm::Status ForwardAudioFrame(webm::Reader* source, std::uint64_t* remaining);
    // Offers the kept sound packet to the sink again; true once it is taken.
    bool OfferHeldSound();
    // A frame was taken, a sound packet is kept or the read's share is spent: the parser stops at the next
    // callback.
    bool MustPause() const { return framePending || soundHeld || framesPassed >= kFramesPerRead; }
    // Seeks the file back to 0 and closes; false.
    bool Fail(const std::string& reason);

    RefPtr<File> file;
    std::unique_ptr<WebmFileReader> reader;
    std::unique_ptr<webm::WebmParser> parser;
    MoviePacketSink* sink = nullptr;
    Phase phase = Phase::kClosed;
    bool sawEbml = false;
    bool sawSegment = false;
    // Set once a frame has been taken in this feed: the next callback pauses the parser.
    bool framePending = false;
    bool ended = false;
    // The parser reached the file's end while a sound packet was still kept.
    bool parserDone = false;
    bool soundHeld = false;
    std::vector<uint8_t> heldSound;
    int64_t heldTimeNs = 0;
    uint32_t framesPassed = 0;
    std::string refusal;

    uint64_t timecodeScale = 1000000;
    uint64_t clusterTimecode = 0;
    uint64_t blockTrack = 0;
    int64_t blockTimeNs = 0;
    bool blockKey = false;

    uint64_t videoTrack = 0;
    uint64_t audioTrack = 0;
    std::string videoCodec;
    std::string audioCodec;
    std::vector<uint8_t> audioPrivate;

    std::vector<uint8_t> frame;
    uint32_t frameSize = 0;
    int64_t frameTimeNs = 0;
    bool frameKey = false;
    int64_t audioPackets = 0;
};
