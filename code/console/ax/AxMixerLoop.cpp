// The engine's thread and the movie sound's stream voice. A frame is rendered exactly when the output
// voice has given a buffer back, so the 16 buffers of one frame each are the whole queue (80 ms); at start
// all 16 are rendered at once. While the output is paused no buffer comes back: no frame is rendered and
// the frame callback is not called, but the aux callbacks and the stream feeding still run.
#include <cstring>

#include "console/ax/AxSystem.h"

namespace {

AxStreamPull registeredPull = nullptr;

} // namespace

void AxSystem::RegisterStreamPull(AxStreamPull pull)
{
    registeredPull = pull;
}

void AxSystem::CollectOutputBuffers()
{
    // A voice is used by one thread at a time: the recursive lock keeps a pause or resume out meanwhile.
    Lock();
    outputVoice->Update();
    while (AxBufferSpan* record = outputVoice->TakeReturnedBuffer()) {
        if (freeOutputCount < kOutputBuffers)
            freeOutput[freeOutputCount++] = record;
    }
    Unlock();
}

void AxSystem::RunMixerPass()
{
    CollectOutputBuffers();
    while (freeOutputCount != 0) {
        if (frameCallback != nullptr)
            frameCallback();
        SyncVoices();
        AxBufferSpan* record = freeOutput[0];
        memmove(freeOutput, freeOutput + 1, (freeOutputCount - 1) * sizeof freeOutput[0]);
        --freeOutputCount;
        RenderFrame(record);
        outputVoice->QueueBuffer(record);
    }
    // What an aux callback writes here never reaches the output: the frames of the pass are mixed.
    for (uint32_t bus = kAuxA; bus <= kAuxC; ++bus) {
        if (aux[bus].callback == nullptr)
            continue;
        int32_t* left = accumulators[bus][kLeft];
        AxAuxChannels channels = {left, left, left};
        aux[bus].callback(&channels, aux[bus].context);
    }
    FeedStream();
}

void AxSystem::MixerLoop()
{
    for (;;) {
        RunMixerPass();
        device->Yield();
    }
}

void AxSystem::FeedStream()
{
    LockStream();
    if (streamVoice != nullptr) {
        streamVoice->Update();
        while (AxBufferSpan* record = streamVoice->TakeReturnedBuffer()) {
            if (freeStreamCount < kStreamBuffers)
                freeStream[freeStreamCount++] = record;
        }
        while (freeStreamCount != 0 && streamPull != nullptr) {
            AxBufferSpan* record = freeStream[freeStreamCount - 1];
            AxStreamRequest request = {record->data, kStreamBufferBytes, 0};
            streamPull(&request, streamUserData, kAxStreamPullReason);
            if (request.filled <= 0)
                break;
            --freeStreamCount;
            // A pull that claims more than it was given plays only its buffer.
            record->length = uint32_t(request.filled) < kStreamBufferBytes ? uint32_t(request.filled)
                                                                            : kStreamBufferBytes;
            streamVoice->QueueBuffer(record);
        }
    }
    UnlockStream();
}

bool AxSystem::OpenStreamVoice(uint32_t channels, uint32_t sampleRate, uint32_t, void* userData, float volume)
{
    CloseStreamVoice();
    LockStream();
    streamVoice = device ? device->CreateVoice(SixteenBitFormat(channels, sampleRate), nullptr) : nullptr;
    bool opened = streamVoice != nullptr;
    if (opened) {
        streamVoice->SetMode(kAudioModePan);
        freeStreamCount = 0;
        for (AxBufferSpan& record : streamRecords) {
            record = AxBufferSpan{static_cast<uint8_t*>(device->AllocBuffer(kStreamBufferBytes)), kStreamBufferBytes,
                                  0};
            opened = opened && record.data != nullptr;
            freeStream[freeStreamCount++] = &record;
        }
    }
    if (opened) {
        streamUserData = userData;
        streamPull = registeredPull;
        streamSampleRate = double(sampleRate);
        streamVoice->SetSpeakerGains(volume, volume, 0, 0, 0, 0, 0, 0);
        streamVoice->Start();
    } else if (streamVoice != nullptr) {
        // A buffer could not be had: no stream at all rather than one that plays from a null buffer.
        FreeStreamBuffers();
        streamVoice->Release();
        delete streamVoice;
        streamVoice = nullptr;
    }
    UnlockStream();
    return opened;
}

void AxSystem::FreeStreamBuffers()
{
    freeStreamCount = 0;
    for (AxBufferSpan& record : streamRecords) {
        if (record.data != nullptr)
            device->FreeBuffer(record.data);
        record = AxBufferSpan{nullptr, 0, 0};
    }
}

void AxSystem::CloseStreamVoice()
{
    LockStream();
    if (streamVoice != nullptr) {
        streamPull = nullptr;
        streamUserData = nullptr;
        streamVoice->Stop();
        streamVoice->Stop();
        streamVoice->Release();
        delete streamVoice;
        streamVoice = nullptr;
        FreeStreamBuffers();
    }
    UnlockStream();
}

void AxSystem::StartStreamVoice()
{
    LockStream();
    if (streamVoice != nullptr)
        streamVoice->Start();
    UnlockStream();
}

void AxSystem::StopStreamVoice()
{
    LockStream();
    if (streamVoice != nullptr)
        streamVoice->Pause();
    UnlockStream();
}

void AxSystem::SetStreamVoiceVolume(float volume)
{
    LockStream();
    if (streamVoice != nullptr)
        streamVoice->SetSpeakerGains(volume, volume, 0, 0, 0, 0, 0, 0);
    UnlockStream();
}

double AxSystem::GetStreamVoiceTime()
{
    LockStream();
    const double seconds = streamVoice != nullptr ? double(streamVoice->SamplesPlayed()) / streamSampleRate : -1.0;
    UnlockStream();
    return seconds;
}
