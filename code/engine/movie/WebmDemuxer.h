#pragma once
// Reads a WebM movie: finds its video and sound tracks, then hands out the video frames one at a time with
// their time stamps, forwarding every sound frame it passes on the way to a packet sink.
//
// The parser is pushed forward from the reader and pauses itself as soon as a video frame has been taken,
// so the file is read only as far as the pictures due. One demuxer per open movie; one thread at a time.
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

// The header packets of Vorbis codec-private data: packet k runs from the byte before the k-th "vorbis"
// (its packet-type byte) to the byte before the next one, the last to the end of the data.
std::vector<std::pair<const uint8_t*, uint32_t>> SplitVorbisHeaders(const uint8_t* data, uint32_t size);

class WebmDemuxer final : private webm::Callback {
public:
    enum ReadResult : int32_t { kFramePending = 0, kEnd = 1, kError = -1 };

    WebmDemuxer() = default;
    ~WebmDemuxer() override { Close(); }
    WebmDemuxer(const WebmDemuxer&) = delete;
    WebmDemuxer& operator=(const WebmDemuxer&) = delete;

    // Reads the headers and track list up to the first cluster. False, with the file seeked back to 0 and
    // the demuxer closed, when they cannot be parsed or the video track is not VP8 or VP9. Sound frames go
    // to sink (none: skipped).
    bool Open(File* file, MoviePacketSink* sink);
    // The next video frame, or the end. After the end or an error every call answers the end.
    int32_t ReadFrame();
    void Close();

    const uint8_t* FrameData() const { return frame.data(); }
    uint32_t FrameSize() const { return frameSize; }
    int64_t FrameTimeNs() const { return frameTimeNs; }
    bool FrameIsKey() const { return frameKey; }
    bool AtEnd() const { return ended; }
    bool IsOpen() const { return reader != nullptr; }

    uint64_t VideoTrack() const { return videoTrack; }
    uint64_t AudioTrack() const { return audioTrack; }
    const std::string& AudioCodec() const { return audioCodec; }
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
    // Seeks the file back to 0 and closes; false.
    bool Fail();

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
