#pragma once
// The sound of the open movie: its Vorbis headers, the packet ring the demuxer fills, the thread
// "ZQ MovieAudioDecode (WebM)" that decodes the packets into the decoded-sound ring, and the pull through
// which the stream voice plays that ring.
//
// A movie has sound only when all three Vorbis headers were accepted and synthesis could start; otherwise,
// and once the stream voice has been refused (DropSound), no thread runs and packets are dropped. A full
// packet ring refuses a packet rather than wait, so the demuxer is never held by the sound.
#include <atomic>
#include <cstdint>
#include <vector>

#include <vorbis/codec.h>

#include "engine/app/Event.h"
#include "engine/app/ThreadHandle.h"
#include "engine/movie/DecodedSoundRing.h"
#include "engine/movie/MoviePacketRing.h"

struct AxStreamRequest;

// A decoded sample as the stream voice plays it: x * 32767 + 0.5, truncated, clamped to 16 bits.
int16_t VorbisSampleToPcm(float x);

class MovieSound final : public MoviePacketSink {
public:
    static constexpr uint32_t kHeaderPackets = 3;
    static constexpr uint32_t kBatchValues = 4096;
    static constexpr uint32_t kRoomWaitMs = 5;

    MovieSound();
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    // Prepares the Vorbis records for a new movie and hands them the header packets of the codec-private
    // data; the count accepted.
    uint32_t ReadHeaders(const std::vector<uint8_t>& codecPrivate);
    // Starts the decoding thread when the movie has sound; otherwise the movie is silent.
    void StartAudioThread();
    // Sets the stop flag at once, so that a writer waiting for room gives up: the first step of a stop
    // made under a lock that writer may hold.
    void RequestStop();
    // Stops and joins the thread, empties the packet ring and clears the Vorbis state: silent.
    void StopAudioThread();
    // The stream voice was refused: the movie plays on without sound.
    void DropSound() { StopAudioThread(); }

    // Packets from the demuxer; false when the packet ring has no room now, dropped while no thread
    // decodes them. The first packet's time stamp places the sound: the thread plays silence up to it.
    bool WritePacket(const MoviePacket& packet) override;
    // The stream voice's pull: fills the request from the decoded ring for reason 2 only.
    void PullAudio(AxStreamRequest& request, uint32_t reason);

    bool HasSound() const { return running; }
    uint32_t AcceptedHeaders() const { return acceptedHeaders; }
    uint32_t Channels() const { return channels; }
    uint32_t SampleRate() const { return sampleRate; }
    DecodedSoundRing& Decoded() { return decoded; }
    // The thread is waiting for room in the decoded ring (for tests' hand-shakes).
    bool WaitingForRoom() const { return waitingForRoom.load() != 0; }

private:
    static uint32_t ThreadEntry(void* self);
    void AudioThreadMain();
    // Decodes one packet and drains every sample it makes ready; false when stopped meanwhile.
    bool Decode(const MoviePacketRecord& record);
    bool WaitForRoom(uint32_t bytes);
    // Silence up to the first packet's time; false when stopped meanwhile.
    bool WriteLeadIn();
    void ClearVorbis();

    MoviePacketRing packets;
    DecodedSoundRing decoded;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    bool infoReady = false;
    bool synthesisReady = false;
    uint32_t acceptedHeaders = 0;
    uint32_t channels = 0;
    uint32_t sampleRate = 0;
    bool running = false;
    ThreadHandle thread;
    Event stopEvent;
    std::atomic<uint8_t> stop{0};
    std::atomic<uint8_t> waitingForRoom{0};
    // The first packet's time stamp, -1 before it; set before the packet enters the ring.
    std::atomic<int64_t> firstPacketNs{-1};
    int16_t batch[kBatchValues];
};
