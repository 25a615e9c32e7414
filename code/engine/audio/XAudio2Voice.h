#pragma once
// A voice on an XAudio2 source voice that sends to the device's mastering voice. Buffers handed to the
// source voice wait in the submitted queue, oldest first, until the source voice's queued count shows
// them finished; Update then moves them to the returned queue in order.
#include "engine/audio/AudioVoice.h"
#include "platform/xaudio2/XAudio2.h"

class XAudio2Device;

class XAudio2Voice final : public AudioVoice {
public:
    XAudio2Voice() = default;
    // Does not destroy the source voice: Release first.
    ~XAudio2Voice() override = default;

    bool Update() override;
    bool Start() override;
    // Also drops every buffer the source voice still holds; they come back through later updates.
    bool Stop() override;
    // Keeps the source voice's queue: Start resumes the same audio.
    bool Pause() override;
    int32_t SetEffect(AudioEffect* effect) override;
    // Fills the level matrix for the mastering voice's channels (front left, front right, centre, low
    // frequency, back left, back right, side left, side right) from the eight gains in speaker order
    // (... side left, side right, back left, back right): a stereo voice in mode 0 or 1 keeps its sides
    // apart, in mode 2 both channels feed every speaker.
    int32_t SetOutputMatrix(const float* gains, uint32_t outputChannels) override;
    int32_t SetFrequencyRatio(float ratio) override;
    // Low-pass with the value as its frequency parameter and 1/Q = 1.
    int32_t SetFilter(float value) override;
    // Refuses (creating nothing) a format outside 1-2 channels, 8,000-48,000 Hz and the two sample types,
    // and a device without an engine.
    bool Init(AudioDevice* device, const AudioFormat& format) override;
    void Release() override;

    IXAudio2SourceVoice* Source() const { return source; }
    uint32_t SubmittedCount() const { return submitted.Count(); }
    // The last matrix built: kMasterRows rows of the source channel count.
    const float* OutputMatrix() const { return outputMatrix; }

    static constexpr uint32_t kMasterRows = 8;

private:
    // Hands the pending buffers to the source voice in order. A refused buffer ends the call with false
    // and stays first in the pending queue with the ones after it, so no record is lost.
    bool SubmitPending();

    IXAudio2SourceVoice* source = nullptr;
    uint32_t sourceChannels = 0;
    AudioBufferQueue submitted;
    XAudio2Device* device = nullptr;
    float outputMatrix[kMasterRows * 2] = {};
};
