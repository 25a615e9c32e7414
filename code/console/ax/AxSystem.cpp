/*
 * Sets up the voice engine and its output, and carries out the requests owners make on voices,
 * volumes, aux buses and pausing. The constructor builds a state that works without a device; Init
 * then adds device, output voice and frame buffers, and starts the thread last because that thread
 * uses all of them. A voice sits in exactly one priority list, list 0 being the free ones, and
 * acquiring, releasing or re-prioritising it is a move between lists under the voice-list lock.
 * Pausing uses the separate recursive lock, with the stream lock nested inside it.
 */
#include "console/ax/AxSystem.h"

#include <cstring>

#include "console/os/OsReport.h"
#include "engine/audio/CreateAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/win32/Interlocked.h"
#include "platform/win32/Thread.h"

namespace {

AxSystem* volatile engineInstance = nullptr;
// Copied into a voice when it is acquired, so registering another callback leaves voices already
// held with the one they got.
AxVoiceCallback ownersVoiceCallback = nullptr;

constexpr ThreadDescriptor kAudioThreadDescriptor = {kThreadPriorityTimeCritical, 0x4000, "AX audio",
                                                     kNoPreferredProcessor, 0, 0};

// Holds the voice-list lock for one operation.
class VoiceListGuard {
public:
    explicit VoiceListGuard(AxSystem* engine) : engine(engine) { engine->LockVoiceLists(); }
    ~VoiceListGuard() { engine->UnlockVoiceLists(); }
    VoiceListGuard(const VoiceListGuard&) = delete;
    VoiceListGuard& operator=(const VoiceListGuard&) = delete;

private:
    AxSystem* engine;
};

// The exchange returns the old value: 0 means this thread has just taken the word, 1 that it was
// already held. No owner is recorded, so a thread that takes the same word twice spins for ever.
void SpinTo1(volatile LONG* word)
{
    while (InterlockedExchange(word, 1) == 1)
        __builtin_ia32_pause();
}

} // namespace

AxSystem::AxSystem()
{
    memset(voices, 0, sizeof(voices));
    memset(accumulators, 0, sizeof(accumulators));
    memset(voiceSamples, 0, sizeof(voiceSamples));
    memset(outputRecords, 0, sizeof(outputRecords));
    memset(streamRecords, 0, sizeof(streamRecords));
    for (AuxBus& bus : aux)
        bus = AuxBus{nullptr, 0, kUnity};
    // An empty list is a head linked to itself. The heads must be closed like this before the loop
    // below, since LinkVoice writes through the head's previous link.
    for (AxListNode& list : lists) {
        list.next = &list;
        list.previous = &list;
    }
    for (uint32_t i = 0; i < kVoiceCount; ++i) {
        AxVoiceRecord& record = voices[i];
        record.mixerBlock.envelopeLevel = kUnity;
        record.header.pending.envelopeLevel = kUnity;
        record.mixerBlock.src.ratioInteger = 1;
        record.header.pending.src.ratioInteger = 1;
        record.header.index = i;
        // The priority is still 0 from the memset, so this appends to the free list.
        LinkVoice(&record.header);
    }
}

// The output voice is stopped and released before the buffers it may still be playing are freed.
// If Init never ran, the voice and all buffer pointers are null and the device is not touched.
AxSystem::~AxSystem()
{
    CloseStreamVoice();
    if (outputVoice != nullptr) {
        outputVoice->Stop();
        outputVoice->Release();
        delete outputVoice;
    }
    for (AxBufferSpan& record : outputRecords) {
        if (record.data != nullptr)
            device->FreeBuffer(record.data);
    }
}

AxSystem* AxSystem::Create()
{
    auto* engine = new AxSystem;
    // Published before Init, so the thread started there already finds the instance. Until Init is
    // done, others can reach an engine whose device and voices are still null.
    SetInstance(engine);
    engine->Init(RefPtr<AudioDevice>(CreateAudioDevice(false)), true);
    return engine;
}

AxSystem* AxSystem::Instance()
{
    return engineInstance;
}

void AxSystem::SetInstance(AxSystem* engine)
{
    engineInstance = engine;
    MemoryBarrier();
}

void AxSystem::Init(RefPtr<AudioDevice> newDevice, bool startThread)
{
    memset(accumulators, 0, sizeof(accumulators));
    // Without a device, or with one that refuses the output voice, the silent device stands in: its voice
    // gives the buffers back at the pace of real output, which is what paces the engine's thread.
    device = newDevice;
    if (device) {
        // The one word a person without a sound device sees; the log holds the device layer's reasons.
        if (!device->Init())
            OsUserReport("sound: no sound device could be opened, so the game runs silent");
        device->SetVolume(0, 1.0f);
        outputVoice = device->CreateVoice(SixteenBitFormat(2, kSampleRate), nullptr);
    }
    // The missing voice decides, not the result of the device's Init: the silent device comes in
    // only when no output voice was made.
    if (outputVoice == nullptr) {
        device = new NullAudioDevice;
        device->Init();
        outputVoice = device->CreateVoice(SixteenBitFormat(2, kSampleRate), nullptr);
    }
    outputVoice->SetMode(kAudioModePan);
    outputVoice->SetSpeakerGains(1.0f, 1.0f, 0, 0, 0, 0, 0, 0);
    freeOutputCount = 0;
    for (AxBufferSpan& record : outputRecords) {
        // A buffer holds 640 bytes, 160 stereo samples or 5 ms, so all 16 queue at most 80 ms of
        // sound.
        record = AxBufferSpan{static_cast<uint8_t*>(device->AllocBuffer(kFrameBytes)), kFrameBytes, 0};
        // A buffer that cannot be had leaves one frame less of output queue, never a null to render into.
        if (record.data != nullptr)
            freeOutput[freeOutputCount++] = &record;
    }
    outputVoice->Start();
    if (startThread)
        thread.Start(ThreadMain, this, false, true, &kAudioThreadDescriptor);
}

uint32_t AxSystem::ThreadMain(void* argument)
{
    static_cast<AxSystem*>(argument)->MixerLoop();
}

// The first read of the owner needs no interlocked access: only this thread ever stores its own
// id, so a match means it holds the lock already. The depth changes only while the lock is held.
void AxSystem::Lock()
{
    LONG self = LONG(GetCurrentThreadId());
    if (lockOwner != self) {
        while (InterlockedCompareExchange(&lockOwner, self, 0) != 0)
            __builtin_ia32_pause();
    }
    ++lockDepth;
}

void AxSystem::Unlock()
{
    // After two Locks the first Unlock leaves depth 1 and keeps the owner; the second reaches 0
    // and frees the word. The depth must be 0 before the next owner can enter.
    if (--lockDepth == 0)
        InterlockedExchange(&lockOwner, 0);
}

AudioFormat AxSystem::SixteenBitFormat(uint32_t channels, uint32_t sampleRate)
{
    AudioFormat format = {};
    format.sampleType = kAudioSampleInt16;
    format.channels = channels;
    format.sampleRate = sampleRate;
    return format;
}

void AxSystem::LockVoiceLists()
{
    SpinTo1(&voiceListLock);
}

void AxSystem::UnlockVoiceLists()
{
    InterlockedExchange(&voiceListLock, 0);
}

void AxSystem::LockStream()
{
    SpinTo1(&streamLock);
}

void AxSystem::UnlockStream()
{
    InterlockedExchange(&streamLock, 0);
}

void AxSystem::RegisterVoiceCallback(AxVoiceCallback callback)
{
    ownersVoiceCallback = callback;
}

// Lists are searched from 0 upwards, so free voices go first, then the least important ones in
// use. With priority 5, lists 0 to 4 are searched; a voice of priority 5 or more is never taken.
AxVoiceHeader* AxSystem::AcquireVoice(uint32_t priority, uint32_t userContext)
{
    if (priority >= kPriorityCount)
        return nullptr;
    VoiceListGuard guard(this);
    for (uint32_t i = 0; i < priority; ++i) {
        AxListNode* list = &lists[i];
        if (ListIsEmpty(list))
            continue;
        // The first voice of a list is the one longest in it.
        auto* voice = reinterpret_cast<AxVoiceHeader*>(list->next);
        // Voices in list 0 have no owner to tell. The callback runs with the voice-list lock held,
        // so it must not acquire, release or re-prioritise a voice: that would spin for ever. It
        // still sees the old context and priority.
        if (i > 0 && voice->dropCallback != nullptr)
            voice->dropCallback(voice);
        voice->dropCallback = ownersVoiceCallback;
        voice->pending.state = 0;
        voice->userContext = userContext;
        UnlinkVoice(&voice->links);
        voice->priority = priority;
        LinkVoice(voice);
        return voice;
    }
    return nullptr;
}

void AxSystem::FreeVoice(AxVoiceRecord* record)
{
    AxVoiceHeader* voice = &record->header;
    // Written straight into the renderer's copy, so the stop does not wait for a sync.
    record->mixerBlock.state = 0;
    voice->pending.state = 0;
    voice->dropCallback = nullptr;
    voice->userContext = 0;
    // An ended voice is freed in the frame it ends in; its next owner may play a format whose set-up
    // never syncs the ADPCM group, and must not find the voice ended before it has played.
    record->ended = 0;
    UnlinkVoice(&voice->links);
    voice->priority = 0;
    LinkVoice(voice);
}

void AxSystem::ReleaseVoice(AxVoiceHeader* voice)
{
    VoiceListGuard guard(this);
    // Priority 0 marks a free voice, so a second release changes nothing, not even its place in
    // the free list.
    if (voice->priority != 0)
        FreeVoice(RecordOf(voice));
}

void AxSystem::SetVoicePriority(AxVoiceHeader* voice, uint32_t priority)
{
    if (priority >= kPriorityCount)
        return;
    VoiceListGuard guard(this);
    // Relinking at the same priority would move the voice to the list's end and change which one
    // is taken next.
    if (voice->priority == priority)
        return;
    UnlinkVoice(&voice->links);
    voice->priority = priority;
    LinkVoice(voice);
}

// The head's previous link is the tail, or the head itself when the list is empty, so both cases
// take the same four stores. The tail must be read before the last store replaces it.
void AxSystem::LinkVoice(AxVoiceHeader* voice)
{
    AxListNode* list = &lists[voice->priority];
    AxListNode* node = &voice->links;
    node->next = list;
    node->previous = list->previous;
    list->previous->next = node;
    list->previous = node;
}

// Needs no head, because the neighbours are always valid nodes in a ring. The node must be linked:
// its cleared links would be followed as null.
void AxSystem::UnlinkVoice(AxListNode* node)
{
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->next = nullptr;
    node->previous = nullptr;
}

// 32768.0 gives 0x8000, unity; 65536.0 wraps to 0 and -1.0 to 0xFFFF. NaN fails both comparisons
// and gives 0.
void AxSystem::SetMasterVolume(float volume)
{
    // Truncated towards zero; a value no 32-bit integer holds gives 0, the low 16 bits of what the
    // processor's own conversion gives.
    masterVolume = uint16_t(int32_t(volume > -2147483648.0f && volume < 2147483648.0f ? volume : 0.0f));
}

AxFrameCallback AxSystem::RegisterFrameCallback(AxFrameCallback callback)
{
    AxFrameCallback previous = frameCallback;
    frameCallback = callback;
    return previous;
}

void AxSystem::RegisterAuxCallback(uint32_t bus, AxAuxCallback callback, uint32_t context)
{
    if (bus < 3) {
        aux[bus].callback = callback;
        aux[bus].context = context;
    }
}

void AxSystem::GetAuxCallback(uint32_t bus, AxAuxCallback* callback, uint32_t* context) const
{
    *callback = bus < 3 ? aux[bus].callback : nullptr;
    *context = bus < 3 ? aux[bus].context : 0;
}

void AxSystem::SetAuxReturnVolume(uint32_t bus, uint16_t volume)
{
    if (bus < 3)
        aux[bus].returnVolume = volume;
}

void AxSystem::PauseOutput()
{
    Lock();
    if (outputPauses++ == 0) {
        if (device)
            device->StopEngine();
        if (outputVoice != nullptr)
            outputVoice->Pause();
        // The stream lock keeps a closing stream from deleting its voice under the pause.
        LockStream();
        if (streamVoice != nullptr)
            streamVoice->Pause();
        UnlockStream();
    }
    Unlock();
}

void AxSystem::ResumeOutput()
{
    Lock();
    // The test for 0 comes first so that an unmatched resume cannot wrap the unsigned count. Two
    // pauses and two resumes count 1, 2, 1, 0, and only the last restarts the output.
    if (outputPauses != 0 && --outputPauses == 0) {
        if (outputVoice != nullptr)
            outputVoice->Start();
        LockStream();
        if (streamVoice != nullptr)
            streamVoice->Start();
        UnlockStream();
        if (device)
            device->StartEngine();
    }
    Unlock();
}

void AxSystem::PauseInstanceOutput()
{
    if (AxSystem* engine = Instance())
        engine->PauseOutput();
}

void AxSystem::ResumeInstanceOutput()
{
    if (AxSystem* engine = Instance())
        engine->ResumeOutput();
}
