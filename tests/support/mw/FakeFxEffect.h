/*
 * Calls become text entries in a log that several effects may share, so one list shows their
 * relative order, while the arguments of processing calls are kept apart in processed. The log and
 * the name are held as plain pointers, so both must outlive the effect.
 */
#pragma once
// An aux-bus effect that records what the output stage asks of it.
#include <cstdint>
#include <string>
#include <vector>

#include "mw/snd/FxEffect.h"

class FakeFxEffect : public mw::snd::FxEffect {
public:
    struct Process {
        uint32_t channelCount;
        std::vector<void*> channels;
        uint32_t bufferSize;
        uint32_t sampleFormat;
        float sampleRate;
        uint32_t outputMode;
    };

    explicit FakeFxEffect(std::vector<std::string>* log = nullptr, const char* name = "effect", bool starts = true)
        : log(log), name(name), starts(starts)
    {
    }

    bool Start() override
    {
        Note("start");
        // A refused start is still logged but leaves started false, even after an earlier success.
        started = starts;
        return starts;
    }
    void Stop() override
    {
        Note("stop");
        started = false;
    }
    void ProcessBuffer(uint32_t channelCount, void** channels, uint32_t bufferSize, uint32_t sampleFormat,
        float sampleRate, uint32_t outputMode) override
    {
        Note("process");
        // Copies the array of channel pointers, not the samples: later writes to the buffers show
        // through the recorded pointers.
        processed.push_back({channelCount, std::vector<void*>(channels, channels + channelCount), bufferSize,
            sampleFormat, sampleRate, outputMode});
    }
    void OutputModeChanged(uint32_t mode) override { Note("mode " + std::to_string(mode)); }
    bool AttachWorkMemory(void* buffer, uint32_t size) override { return buffer != nullptr && size != 0; }
    void DetachWorkMemory() override {}

    bool started = false;
    std::vector<Process> processed;

private:
    void Note(const std::string& what)
    {
        if (log != nullptr)
            log->push_back(std::string(name) + " " + what);
    }

    std::vector<std::string>* log;
    const char* name;
    bool starts;
};
