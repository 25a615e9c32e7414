/*
 * Turns the movie's Vorbis packets into interleaved 16-bit samples on a thread of its own.
 * WritePacket puts packets into one ring, AudioThreadMain decodes them into a second, and
 * PullAudio empties that one for the voice. ReadHeaders must come before StartAudioThread, which
 * needs the accepted headers. From the start until the join in StopAudioThread the Vorbis state
 * belongs to the thread, so it is cleared only before or after that. The stop flag ends the loops,
 * and the stop event cuts short a wait for room.
 */
#include "engine/movie/MovieSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/ax/AxSystem.h"
#include "engine/movie/WebmDemuxer.h"

namespace {

const ThreadDescriptor kSoundThread = {kThreadPriorityNormal, 0x4000, "ZQ MovieAudioDecode (WebM)",
                                       kNoPreferredProcessor, 0, 0};

} // namespace

// Rounds by adding a half and cutting toward zero: 0.5 gives 16384, 1.0 gives 32767 and -1.0 gives
// -32766.
int16_t VorbisSampleToPcm(float x)
{
    const double v = std::trunc(double(x) * 32767.0 + 0.5);
    // Written as a negation so that NaN, which fails every comparison, also lands here and never
    // reaches the integer cast.
    if (!(v > -32768.0))
        return -32768;
    if (v > 32767.0)
        return 32767;
    return int16_t(v);
}

MovieSound::MovieSound()
{
    stopEvent.Create();
}

MovieSound::~MovieSound()
{
    StopAudioThread();
    ClearVorbis();
}

uint32_t MovieSound::ReadHeaders(const std::vector<uint8_t>& codecPrivate)
{
    ClearVorbis();
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    // Set before any header is offered, so that ClearVorbis also frees the records when every
    // header is refused.
    infoReady = true;
    // The codec data carries the headers' exact sizes: a comment that holds the word "vorbis" is only text.
    const auto headers = XiphUnlace(codecPrivate.data(), uint32_t(codecPrivate.size()));
    // Broken or empty codec data yields fewer than three packets, perhaps none; anything past the
    // third is ignored.
    for (size_t k = 0; k < headers.size() && k < kHeaderPackets; ++k) {
        ogg_packet packet = {};
        packet.packet = const_cast<unsigned char*>(headers[k].first);
        packet.bytes = long(headers[k].second);
        // libvorbis accepts the identification header only from a packet marked as the beginning
        // of the stream.
        packet.b_o_s = k == 0 ? 1 : 0;
        packet.granulepos = -1;
        packet.packetno = 0;
        if (vorbis_synthesis_headerin(&info, &comment, &packet) == 0)
            ++acceptedHeaders;
    }
    if (acceptedHeaders != 0) {
        channels = uint32_t(std::max(info.channels, 0));
        sampleRate = uint32_t(std::max(info.rate, 0L));
    }
    return acceptedHeaders;
}

void MovieSound::StartAudioThread()
{
    // An earlier StopAudioThread leaves the flag set; unless it is cleared here the new thread
    // would return at once.
    stop.store(0);
    firstPacketNs.store(-1);
    stopEvent.Reset();
    // Synthesis needs all three headers; with fewer the movie is silent rather than fed garbage.
    if (acceptedHeaders != kHeaderPackets || channels == 0) {
        ClearVorbis();
        return;
    }
    if (vorbis_synthesis_init(&dsp, &info) != 0) {
        ClearVorbis();
        return;
    }
    vorbis_block_init(&dsp, &block);
    synthesisReady = true;
    // Set before the start, since WritePacket drops packets while it is false; taken back if the
    // thread cannot start.
    running = true;
    if (!thread.Start(&MovieSound::ThreadEntry, this, false, true, &kSoundThread)) {
        running = false;
        ClearVorbis();
    }
}

void MovieSound::RequestStop()
{
    stop.store(1);
    stopEvent.Set();
}

void MovieSound::StopAudioThread()
{
    // The join must come before the ring is reset and the Vorbis state cleared, because the thread
    // reads both. May be called again, or with no thread running. The decoded ring is left as it
    // is.
    RequestStop();
    if (running) {
        thread.Join(nullptr);
        thread.Close();
        running = false;
    }
    packets.Reset();
    waitingForRoom.store(0);
    ClearVorbis();
}

void MovieSound::ClearVorbis()
{
    // The block and the synthesis state go first, since the latter still refers to info. The two
    // flags make a second call do nothing to the libraries' records.
    if (synthesisReady) {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        synthesisReady = false;
    }
    if (infoReady) {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
        infoReady = false;
    }
    acceptedHeaders = 0;
    channels = 0;
    sampleRate = 0;
}

bool MovieSound::WritePacket(const MoviePacket& packet)
{
    // A dropped packet answers true, because false would make the demuxer keep it and pause.
    if (!running || stop.load() != 0)
        return true;
    // A negative stamp becomes 0, as below 0 means not set yet. When the first packet is refused
    // and offered again, the stored time stays.
    if (firstPacketNs.load() < 0)
        firstPacketNs.store(packet.timeNs < 0 ? 0 : packet.timeNs);
    return packets.TryWrite(packet);
}

void MovieSound::PullAudio(AxStreamRequest& request, uint32_t reason)
{
    if (reason != kAxStreamPullReason)
        return;
    decoded.Pull(request);
}

uint32_t MovieSound::ThreadEntry(void* self)
{
    static_cast<MovieSound*>(self)->AudioThreadMain();
    return 0;
}

void MovieSound::AudioThreadMain()
{
    bool placed = false;
    while (stop.load() == 0) {
        const MoviePacketRecord* record = nullptr;
        if (!packets.Peek(&record)) {
            packets.WaitForData();
            continue;
        }
        // The lead-in waits for the first packet, because its time is unknown until then.
        if (!placed) {
            if (!WriteLeadIn())
                return;
            placed = true;
        }
        if (!Decode(*record))
            return;
        // Read before Release, after which the record's slot may be filled again.
        const bool last = record->endOfStream != 0;
        packets.Release(record);
        if (last) {
            decoded.SetEnd();
            return;
        }
    }
}

bool MovieSound::Decode(const MoviePacketRecord& record)
{
    ogg_packet packet = {};
    packet.packet = const_cast<unsigned char*>(record.data);
    packet.bytes = long(record.size);
    packet.b_o_s = long(record.beginOfStream);
    packet.e_o_s = long(record.endOfStream);
    packet.granulepos = record.granulePosition;
    packet.packetno = record.packetNumber;
    // A packet that libvorbis refuses adds nothing, and decoding goes on with the next one.
    if (vorbis_synthesis(&block, &packet) == 0)
        vorbis_synthesis_blockin(&dsp, &block);

    const uint32_t frameBytes = channels * 2;
    // A drain step never asks for more room than the ring has, or it would wait for ever.
    const uint32_t maxFrames = DecodedSoundRing::kCapacity / frameBytes;
    float** pcm = nullptr;
    for (int n = vorbis_synthesis_pcmout(&dsp, &pcm); n > 0; n = vorbis_synthesis_pcmout(&dsp, &pcm)) {
        const uint32_t frames = std::min(uint32_t(n), maxFrames);
        if (!WaitForRoom(frames * frameBytes))
            return false;
        uint32_t used = 0;
        for (uint32_t i = 0; i < frames; ++i) {
            // Interleaves the separate channel arrays. A full batch may end inside a frame, as
            // with 3 channels, which is harmless because the next write continues the same byte
            // stream.
            for (uint32_t c = 0; c < channels; ++c) {
                batch[used++] = VorbisSampleToPcm(pcm[c][i]);
                if (used == kBatchValues) {
                    decoded.WritePcm(reinterpret_cast<const uint8_t*>(batch), used * 2);
                    used = 0;
                }
            }
        }
        decoded.WritePcm(reinterpret_cast<const uint8_t*>(batch), used * 2);
        // Marks these frames as used; without it the next pcmout call would return them again.
        vorbis_synthesis_read(&dsp, int(frames));
    }
    return true;
}

bool MovieSound::WriteLeadIn()
{
    const uint32_t frameBytes = channels * 2;
    // The time stamp comes from the file: a sound placed absurdly late plays silence until the movie ends.
    const int64_t ns = firstPacketNs.load();
    constexpr int64_t kLatestSecond = 1000000;
    const int64_t seconds = std::min(ns / 1000000000, kLatestSecond);
    // Whole seconds and the remainder are scaled apart to keep the products within 64 bits: 1.5 s
    // at 48000 Hz gives 48000 + 24000 = 72000 frames.
    uint64_t frames = uint64_t(seconds) * sampleRate + uint64_t(ns % 1000000000) * sampleRate / 1000000000u;
    memset(batch, 0, sizeof batch);
    // The largest run of whole frames that fits the batch: 8192 bytes for stereo, 8190 for 3
    // channels.
    const uint32_t step = (kBatchValues / channels) * frameBytes;
    while (frames != 0) {
        const uint32_t bytes = frames < step / frameBytes ? uint32_t(frames) * frameBytes : step;
        if (!WaitForRoom(bytes))
            return false;
        decoded.WritePcm(reinterpret_cast<const uint8_t*>(batch), bytes);
        frames -= bytes / frameBytes;
    }
    return true;
}

bool MovieSound::WaitForRoom(uint32_t bytes)
{
    // Room is looked for again after each timed wait of kRoomWaitMs.
    while (decoded.Free() < bytes) {
        waitingForRoom.store(1);
        // The stop event ends the wait at once rather than at the next step.
        if (stop.load() != 0 || stopEvent.Wait(kRoomWaitMs)) {
            waitingForRoom.store(0);
            return false;
        }
    }
    waitingForRoom.store(0);
    // Checked even when room was there at once, so that a stop also ends a decoder that never has
    // to wait.
    return stop.load() == 0;
}
