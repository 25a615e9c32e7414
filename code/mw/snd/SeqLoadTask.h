#pragma once
// The background load of a sequence sound's data: on the task thread it reads the whole stream into the
// sound's buffer, opens it as a sequence file and hands the sequence data to the callback. A failed,
// cancelled or short read, or a file the sequence reader refuses, is a failure; a task taken out of the
// queue before it ran fails as well. A stop asked for while it runs drops the callback (the sound is
// going) and cancels the stream's pending read.
#include <atomic>
#include <cstdint>

#include "mw/snd/TaskManager.h"
#include "mw/ut/IOStream.h"

namespace mw::snd {

class SeqLoadTask : public Task {
public:
    // success, the sequence data's base address and size (null and 0 on failure), the argument.
    using Callback = void (*)(bool success, const void* seqBase, uint32_t seqSize, void* arg);

    void Setup(ut::FileStream* stream, void* buffer, uint32_t size, Callback callback, void* arg);

    void Run() override;
    void OnDequeued() override;
    void RequestStop() override;

private:
    void Finish(bool success, const void* seqBase, uint32_t seqSize);

    std::atomic<ut::FileStream*> stream{nullptr};
    void* buffer = nullptr;
    uint32_t size = 0;
    std::atomic<Callback> callback{nullptr};
    void* callbackArg = nullptr;
};

} // namespace mw::snd
