#pragma once
// What the four aux-bus effects (delay, two reverbs, chorus) share: their work memory as a frame heap, the
// started flag, and buffer processing that only checks its arguments. The effects carry no signal
// processing here, so a bus passes its content through unchanged.
#include <cstdint>

#include "mw/snd/AxFxImpl.h"
#include "mw/snd/FxEffect.h"

namespace mw::snd {

class FxBase : public FxEffect {
public:
    // Work memory every effect needs, header of its heap included.
    static constexpr uint32_t kRequiredMemSize = 96;
    static constexpr uint32_t kAuxBufferSize = 384;
    static constexpr uint32_t kSampleFormatPcmS32 = 0;

    static uint32_t GetRequiredMemSize() { return kRequiredMemSize; }

    ~FxBase() override;

    // False without a heap of at least kRequiredMemSize bytes.
    bool Start() override;
    void Stop() override;
    // Returns at once when stopped or in output mode 2; otherwise reports fewer than 3 channels, a size
    // other than 384 bytes and a format other than signed 32-bit, and leaves the buffers alone.
    void ProcessBuffer(uint32_t channelCount, void** channels, uint32_t bufferSize, uint32_t sampleFormat,
        float sampleRate, uint32_t outputMode) override;
    void OutputModeChanged(uint32_t) override {}
    // A frame heap over the memory when both are given; true when one was made.
    bool AttachWorkMemory(void* buffer, uint32_t size) override;
    void DetachWorkMemory() override;

    bool IsStarted() const { return started; }
    AxFxImpl& GetImpl() { return impl; }

protected:
    FxBase() = default;
    // The end of SetParam for a started effect: false without enough work memory; when the working
    // maximum delay changed, the allocation hooks are installed and put straight back.
    bool ApplyParam(bool maximumChanged);

private:
    bool HasEnoughMemory() const;

    AxFxImpl impl;
    bool started = false;
};

// An effect with its parameter record as last given and the clamped working copy the effect runs with.
template <typename Param>
class FxParamEffect : public FxBase {
public:
    const Param& GetParam() const { return stored; }
    const Param& GetWorkingParam() const { return working; }

protected:
    // The end of SetParam: both records kept; true unless a started effect lacks its work memory.
    bool Keep(const Param& param, const Param& next, bool maximumChanged)
    {
        stored = param;
        working = next;
        return !IsStarted() || ApplyParam(maximumChanged);
    }

private:
    Param stored;
    Param working;
};

} // namespace mw::snd
