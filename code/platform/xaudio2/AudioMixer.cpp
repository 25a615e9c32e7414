/*
 * Mixes the source voices onto one bus, folds that to stereo and hands it to the output device or
 * to the caller of RenderOffline. A change takes apiLock and becomes a MixerCommand, which
 * PostLocked either applies at once or puts in the ring for DevicePass to drain before it mixes.
 * The parity of passCount lets the API side wait out a running pass. Removed sources stay in
 * retiring until the pass has unlinked them.
 */
#include "platform/xaudio2/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Thread.h"

namespace {

// Folds the bus (speaker order front left, front right, centre, low frequency, back left, back right, side
// left, side right) onto stereo: each side takes its own front channel and the centre, back and side
// channels of its side at -3 dB; the low-frequency channel is dropped. A mono bus feeds both sides.
void FoldToStereo(const float* bus, uint32_t channels, uint32_t frames, float volume, float* stereo)
{
    constexpr float kSide = 0.70710678f;
    for (uint32_t i = 0; i < frames; i++) {
        const float* in = bus + size_t(i) * channels;
        float left;
        float right;
        if (channels == 1) {
            left = right = in[0];
        } else {
            left = in[0];
            right = in[1];
            if (channels > 2) {
                left += kSide * in[2];
                right += kSide * in[2];
            }
            if (channels > 4)
                left += kSide * in[4];
            if (channels > 5)
                right += kSide * in[5];
            if (channels > 6)
                left += kSide * in[6];
            if (channels > 7)
                right += kSide * in[7];
        }
        // Volume is applied before the clamp, so lowering it can undo clipping: left 0.8 with
        // centre 0.5 sums to about 1.15, which gives 1.0 at full volume but 0.58 at half.
        stereo[2 * i] = std::clamp(left * volume, -1.0f, 1.0f);
        stereo[2 * i + 1] = std::clamp(right * volume, -1.0f, 1.0f);
    }
}

} // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output) : output(std::move(output)) {}

AudioMixer::~AudioMixer()
{
    // Must come before the guard, since CloseMaster takes the same non-recursive lock. Afterwards
    // no device pass can touch the lists freed below.
    CloseMaster();
    std::lock_guard<std::mutex> guard(apiLock);
    while (sources) {
        MixerSource* source = sources;
        sources = source->next;
        delete source;
    }
    for (MixerSource* source : retiring)
        delete source;
}

HRESULT AudioMixer::OpenMaster(uint32_t channels, uint32_t sampleRate)
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (masterOpen || liveSources > 0)
        return XAUDIO2_E_INVALID_CALL;
    // Set before Open, because a pass may read them as soon as the device has the callback. If
    // Open fails, masterOpen stays false.
    masterChannels = channels;
    masterRate = sampleRate;
    masterVolume = 1.0f;
    if (output) {
        HRESULT hr = output->Open(sampleRate, &AudioMixer::DevicePass, this);
        if (hr < 0)
            return hr;
        outputOpen = true;
        // Passes may already run at this point, but apiLock is still held, so no change can be
        // posted before the mode is settled.
        deferred = running.load();
    }
    masterOpen = true;
    return S_OK;
}

void AudioMixer::CloseMaster()
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (!masterOpen)
        return;
    if (outputOpen) {
        output->Close();
        outputOpen = false;
        // The device thread has ended: what it had not applied yet is applied here.
        DrainCommands();
        deferred = false;
    }
    masterOpen = false;
    // The drain above has marked the removed sources as retired, so they can be freed now.
    SweepRetired();
}

// On failure the source is not stored and stays the caller's; once linked, the mixer deletes it.
HRESULT AudioMixer::AddSource(MixerSource* source)
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (!masterOpen)
        return XAUDIO2_E_INVALID_CALL;
    SweepRetired();
    liveSources++;
    MixerCommand command = {};
    command.op = MixerOp::AddSource;
    command.source = source;
    PostLocked(command);
    return S_OK;
}

void AudioMixer::DestroySource(MixerSource* source)
{
    std::lock_guard<std::mutex> guard(apiLock);
    MixerCommand command = {};
    command.op = MixerOp::RemoveSource;
    command.source = source;
    PostLocked(command);
    liveSources--;
    if (deferred) {
        // A pass that began before the command was posted may still be reading the source's buffers.
        WaitForPassEnd();
        retiring.push_back(source);
    } else {
        delete source;
    }
    SweepRetired();
}

HRESULT AudioMixer::Submit(MixerSource* source, const MixerBufferEntry& buffer)
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (source->BuffersQueued() >= XAUDIO2_MAX_QUEUED_BUFFERS)
        return XAUDIO2_E_INVALID_CALL;
    // Counted at the call rather than when applied, so submitted already includes buffers still
    // waiting in the ring.
    source->submitted.fetch_add(1);
    MixerCommand command = {};
    command.op = MixerOp::Submit;
    command.source = source;
    command.buffer = buffer;
    PostLocked(command);
    return S_OK;
}

void AudioMixer::Post(const MixerCommand& command)
{
    std::lock_guard<std::mutex> guard(apiLock);
    PostLocked(command);
}

// The caller holds apiLock, which leaves the ring a single writer.
void AudioMixer::PostLocked(const MixerCommand& command)
{
    if (!deferred) {
        Apply(command);
        return;
    }
    for (;;) {
        uint32_t tail = ringTail.load(std::memory_order_relaxed);
        // Head and tail run freely and wrap together, as the ring size divides 2^32. With tail
        // 1030 and head 10, 1020 entries are in use and the next goes to slot 6.
        if (tail - ringHead.load() < kCommandRingSize) {
            ring[tail % kCommandRingSize] = command;
            // Stored after the slot is filled, so the pass never reads a half-written command.
            ringTail.store(tail + 1);
            return;
        }
        // The device thread empties the ring at its next pass.
        Sleep(1);
    }
}

void AudioMixer::StartEngine()
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (running.load())
        return;
    // The mode is settled before running is set; once a pass can mix, a change applied directly
    // would race with it.
    deferred = outputOpen;
    running.store(true);
}

void AudioMixer::StopEngine()
{
    std::lock_guard<std::mutex> guard(apiLock);
    if (!running.load())
        return;
    running.store(false);
    if (deferred) {
        // A pass that starts from now on sees the engine stopped and touches nothing, so once the running
        // one ends this thread owns the voices and applies what the ring still holds.
        WaitForPassEnd();
        DrainCommands();
        deferred = false;
    }
}

void AudioMixer::WaitForPassEnd()
{
    uint32_t count = passCount.load();
    if ((count & 1) == 0)
        return;
    // Waits for a change of the count, not for an even value: if a new pass follows at once, 7
    // goes through 8 to 9 and the even moment could be missed.
    while (passCount.load() == count)
        Sleep(1);
}

void AudioMixer::SweepRetired()
{
    auto kept = std::remove_if(retiring.begin(), retiring.end(), [](MixerSource* source) {
        if (!source->retired.load())
            return false;
        delete source;
        return true;
    });
    retiring.erase(kept, retiring.end());
}

// Runs on the device thread when draining in a pass, otherwise on an API thread while no pass uses
// the voices, so the source list needs no lock of its own.
void AudioMixer::Apply(const MixerCommand& command)
{
    MixerSource* source = command.source;
    switch (command.op) {
    case MixerOp::AddSource:
        source->next = sources;
        source->previous = nullptr;
        if (sources)
            sources->previous = source;
        sources = source;
        break;
    case MixerOp::RemoveSource:
        if (source->previous)
            source->previous->next = source->next;
        else
            sources = source->next;
        if (source->next)
            source->next->previous = source->previous;
        // Must be the last access to the source: once the flag is set, SweepRetired may delete it
        // on another thread.
        source->retired.store(true);
        break;
    case MixerOp::Start:
        source->ApplyStart();
        break;
    case MixerOp::Stop:
        source->ApplyStop();
        break;
    case MixerOp::Submit:
        source->ApplySubmit(command.buffer);
        source->Publish();
        break;
    case MixerOp::Flush:
        source->ApplyFlush();
        source->Publish();
        break;
    case MixerOp::SetRatio:
        source->ApplyRatio(command.value);
        break;
    case MixerOp::SetFilter:
        source->ApplyFilter(command.filter.frequency, command.filter.oneOverQ);
        break;
    case MixerOp::SetVolume:
        source->ApplyVolume(command.value);
        break;
    case MixerOp::SetMatrix:
        source->ApplyMatrix(command.matrix);
        break;
    case MixerOp::SetMasterVolume:
        masterVolume = command.value;
        break;
    }
}

void AudioMixer::DrainCommands()
{
    uint32_t head = ringHead.load(std::memory_order_relaxed);
    uint32_t tail = ringTail.load();
    while (head != tail) {
        Apply(ring[head % kCommandRingSize]);
        head++;
    }
    // Published only after the whole batch is applied, so no slot is overwritten while it is being
    // read. Commands posted after tail was loaded wait for the next drain.
    ringHead.store(head);
}

void AudioMixer::DevicePass(void* context, float* stereo, uint32_t frames)
{
    auto* self = static_cast<AudioMixer*>(context);
    // Counted before running is read. Either StopEngine sees the odd count and waits, or this pass
    // sees the engine stopped and leaves ring and voices alone.
    self->passCount.fetch_add(1);
    if (self->running.load()) {
        self->DrainCommands();
        self->Mix(stereo, frames);
    } else {
        std::memset(stereo, 0, size_t(frames) * 2 * sizeof(float));
    }
    self->passCount.fetch_add(1);
}

void AudioMixer::RenderOffline(float* stereo, uint32_t frames)
{
    // Holding the lock for the whole mix keeps API calls from changing the voices meanwhile;
    // without an open output their changes are applied directly.
    std::lock_guard<std::mutex> guard(apiLock);
    if (running.load() && masterOpen && !outputOpen)
        Mix(stereo, frames);
    else
        std::memset(stereo, 0, size_t(frames) * 2 * sizeof(float));
}

void AudioMixer::Mix(float* stereo, uint32_t frames)
{
    // The bus has room for kMaxOutputs channels per frame, so masterChannels must not exceed that.
    const uint32_t channels = masterChannels;
    while (frames > 0) {
        uint32_t block = std::min(frames, MixerSource::kBlockFrames);
        // Cleared for each block, since the sources all mix onto the same bus.
        std::memset(bus, 0, size_t(block) * channels * sizeof(float));
        for (MixerSource* source = sources; source; source = source->next)
            source->Mix(bus, channels, block);
        FoldToStereo(bus, channels, block, masterVolume, stereo);
        stereo += size_t(block) * 2;
        frames -= block;
    }
    // Done once per pass, after the last block, rather than for each block.
    for (MixerSource* source = sources; source; source = source->next)
        source->Publish();
}
