#pragma once
// The base of the aux-bus effects the output stage runs (AxManager): started when appended to a bus,
// given the bus's channel buffers once per engine pass, told when the output mode changes, stopped when
// the bus is cleared. Its work memory is attached before it is started.
#include <cstdint>

#include "mw/ut/LinkList.h"

namespace mw::snd {

class FxEffect {
public:
    virtual ~FxEffect() = default;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // channels[channelCount] point at the bus's buffers of bufferSize bytes (sample format 0: signed 32-bit).
    virtual void ProcessBuffer(uint32_t channelCount, void** channels, uint32_t bufferSize, uint32_t sampleFormat,
        float sampleRate, uint32_t outputMode) = 0;
    virtual void OutputModeChanged(uint32_t mode) = 0;
    virtual bool AttachWorkMemory(void* buffer, uint32_t size) = 0;
    virtual void DetachWorkMemory() = 0;

    // The effect's place in its bus's list.
    ut::LinkListNode link;
};

} // namespace mw::snd
