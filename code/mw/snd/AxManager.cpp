#include "mw/snd/AxManager.h"

#include <cstring>

#include "console/ax/AxSampleMemory.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundStages.h"
#include "mw/snd/Util.h"

namespace mw::snd {

namespace {

void MarkAllVoicesDirty(uint32_t bits)
{
    if (SoundVoiceStage* voices = SoundVoiceStage::Get())
        voices->MarkAllVoicesDirty(bits);
}

// Milliseconds to 5 ms frames, rounded up; none for a time of 0 or less.
int32_t FramesOf(int32_t milliseconds)
{
    return milliseconds > 0 ? int32_t((int64_t(milliseconds) + 4) / 5) : 0;
}

} // namespace

const char* OutputModeName(uint32_t mode)
{
    static const char* const names[] = {"STEREO", "SURROUND", "DPL2", "MONO"};
    return mode < 4 ? names[mode] : nullptr;
}

AxManager& AxManager::GetInstance()
{
    static AxManager* instance = new AxManager; // lives until the process ends, its callbacks with it
    return *instance;
}

bool AxManager::CheckBus(uint32_t index)
{
    const int32_t bus = int32_t(index);
    return MW_MINMAXLT_ASSERT(bus, 0, int32_t(kBusCount));
}

void AxManager::Init()
{
    AxSystem* engine = AxSystem::Instance();
    if (initialized || !MW_NOT_NULL(engine))
        return;
    zeroBuffer = AxAllocSampleMemory(kZeroBufferBytes);
    if (zeroBuffer != nullptr)
        memset(zeroBuffer, 0, kZeroBufferBytes);
    AxLock lock;
    for (uint32_t bus = 0; bus < kBusCount; ++bus) {
        engine->GetAuxCallback(bus, &savedAuxCallback[bus], &savedAuxContext[bus]);
        engine->RegisterAuxCallback(bus, nullptr, 0);
    }
    previousFrameCallback = engine->RegisterFrameCallback(&AxManager::FrameCallback);
    initialized = true;
}

void AxManager::Shutdown()
{
    if (!initialized)
        return;
    {
        AxSystem* engine = AxSystem::Instance();
        AxLock lock;
        if (engine != nullptr)
            engine->RegisterFrameCallback(previousFrameCallback);
        previousFrameCallback = nullptr;
        for (uint32_t bus = 0; bus < kBusCount; ++bus)
            ClearEffect(bus);
        for (uint32_t bus = 0; bus < kBusCount; ++bus) {
            if (engine != nullptr)
                engine->RegisterAuxCallback(bus, savedAuxCallback[bus], savedAuxContext[bus]);
            savedAuxCallback[bus] = nullptr;
            savedAuxContext[bus] = 0;
        }
        zeroBuffer = nullptr;
        initialized = false;
    }
    // The instance outlives the sound system, and nothing else undoes a prepared reset: left standing,
    // its fade would keep the next start silent and its counter would time out the next reset wait. The
    // global lock comes before the engine's, so it is taken once that one is left.
    SoundGlobalLock::Scope hold;
    resetVolume = MoveValue<float, int32_t>{1.0f};
    resetPrepared = false;
    resetReadyCounter = 0;
}

void* AxManager::GetZeroBufferAddress()
{
    if (zeroBuffer == nullptr)
        db::ReportPanic(__FILE__, __LINE__, "Zero buffer is not created.");
    return zeroBuffer;
}

void AxManager::RegisterCallback(CallbackListNode* node, void (*callback)())
{
    AxLock lock;
    node->callback = callback;
    callbacks.PushBack(node);
}

void AxManager::UnregisterCallback(CallbackListNode* node)
{
    AxLock lock;
    callbacks.Erase(node);
}

bool AxManager::AppendEffect(uint32_t bus, FxEffect* effect)
{
    if (!MW_NOT_NULL(effect) || !CheckBus(bus))
        return false;
    AxSystem* engine = AxSystem::Instance();
    if (engine != nullptr)
        engine->SetAuxReturnVolume(bus, AxSystem::kUnity);
    if (!effect->Start())
        return false;
    AxLock lock;
    if (effects[bus].IsEmpty()) {
        if (engine != nullptr)
            engine->RegisterAuxCallback(bus, &AxManager::AuxCallback, bus);
        auxWait[bus] = kFirstEffectSilentFrames;
    }
    effects[bus].PushBack(effect);
    return true;
}

void AxManager::ClearEffect(uint32_t bus)
{
    AxLock lock;
    if (!CheckBus(bus) || effects[bus].IsEmpty())
        return;
    for (auto it = effects[bus].GetBeginIter(); it != effects[bus].GetEndIter();) {
        FxEffect& effect = *it++;
        effect.Stop();
    }
    effects[bus].Clear();
    if (AxSystem* engine = AxSystem::Instance())
        engine->RegisterAuxCallback(bus, nullptr, 0);
}

void AxManager::ClearEffect(uint32_t bus, int32_t)
{
    ClearEffect(bus);
}

void AxManager::SetOutputMode(uint32_t mode)
{
    if (mode == outputMode)
        return;
    {
        AxLock lock;
        outputMode = mode;
        AxSystem* engine = AxSystem::Instance();
        if (engine != nullptr && mode <= kOutputMono)
            engine->SetMode(mode == kOutputSurround ? 1 : mode == kOutputDpl2 ? 2 : 0);
    }
    MarkAllVoicesDirty(16);
    for (EffectList& list : effects)
        for (auto it = list.GetBeginIter(); it != list.GetEndIter();) {
            FxEffect& effect = *it++;
            effect.OutputModeChanged(mode);
        }
}

void AxManager::SetMasterVolume(float volume, int32_t fadeTime)
{
    SoundGlobalLock::Scope hold;
    masterVolume.SetTarget(Clamp01(volume), FramesOf(fadeTime));
    if (fadeTime == 0)
        MarkAllVoicesDirty(8);
}

void AxManager::SetMainOutVolume(float volume, int32_t fadeTime)
{
    SoundGlobalLock::Scope hold;
    mainOutVolume.SetTarget(Clamp01(volume), FramesOf(fadeTime));
}

void AxManager::PrepareReset()
{
    SoundGlobalLock::Scope hold;
    if (resetPrepared)
        return;
    resetVolume.SetTarget(0.0f, 3);
    resetReadyCounter = -1;
    resetPrepared = true;
}

void AxManager::Update()
{
    if (!masterVolume.IsFinished()) {
        masterVolume.Update();
        MarkAllVoicesDirty(8);
    }
    mainOutVolume.Update();
    resetVolume.Update();
    const float volume = Clamp01(mainOutVolume.GetValue() * resetVolume.GetValue());
    if (AxSystem* engine = AxSystem::Instance())
        engine->SetMasterVolume(uint16_t(uint32_t(volume * 32768.0f)));
}

void AxManager::FrameCallback()
{
    // The chain changes under the engine's lock and is read under it here, one link at a time; no
    // callback runs under it, since the sound frame takes the global lock, which comes first. A node
    // unlinked meanwhile ends the walk (its links are cleared).
    AxManager& self = GetInstance();
    CallbackList::Iterator it;
    {
        AxLock lock;
        it = self.callbacks.GetBeginIter();
    }
    for (;;) {
        void (*callback)();
        {
            AxLock lock;
            if (it.it.mPointer == nullptr || it == self.callbacks.GetEndIter())
                break;
            callback = it->callback;
            ++it;
        }
        callback();
    }
    AxFrameCallback previous;
    {
        AxLock lock;
        previous = self.previousFrameCallback;
    }
    if (previous != nullptr)
        previous();
}

void AxManager::AuxCallback(AxAuxChannels* channels, uint32_t bus)
{
    GetInstance().RunAux(channels, bus);
}

void AxManager::RunAux(AxAuxChannels* channels, uint32_t bus)
{
    if (!CheckBus(bus))
        return;
    AxLock lock;
    // The engine's record holds three channels. Output mode DPL2 would want a fourth, which no buffer backs:
    // it is handed on as null, and the effects process nothing in that mode.
    void* buffers[4] = {channels->left, channels->right, channels->surround, nullptr};
    const uint32_t count = outputMode == kOutputDpl2 ? 4 : 3;
    if (auxWait[bus] > 0 || effects[bus].IsEmpty()) {
        if (auxWait[bus] > 0)
            --auxWait[bus];
        for (void* buffer : buffers)
            if (buffer != nullptr)
                memset(buffer, 0, kAuxBufferBytes);
        return;
    }
    for (auto it = effects[bus].GetBeginIter(); it != effects[bus].GetEndIter();) {
        FxEffect& effect = *it++;
        effect.ProcessBuffer(count, buffers, kAuxBufferBytes, 0, 32000.0f, outputMode);
    }
}

} // namespace mw::snd
