/*
 * Runs one sound frame each time the output stage calls back; no thread is created here. Create
 * hooks FrameProc into AxManager's callbacks and Shutdown unhooks it, and in between Frame drives
 * listeners, channels and voices in a fixed order. The listener lists are changed and walked under
 * SoundGlobalLock, so listener callbacks run with that lock held.
 */
#include "mw/snd/SoundThread.h"

#include "console/ax/AxSystem.h"
#include "engine/core/CriticalSection.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/SoundStages.h"
#include "mw/snd/Util.h"

namespace mw::snd {

SoundThread::SoundThread() : lock(new CriticalSection) {}

SoundThread& SoundThread::GetInstance()
{
    // Allocated and never deleted, so the instance outlives static destruction.
    static SoundThread* instance = new SoundThread;
    return *instance;
}

void SoundThread::EnterLock()
{
    lock->Enter();
}

void SoundThread::LeaveLock()
{
    lock->Leave();
}

// The priority and stack size are ignored, and the stack is only checked, not used. A second call
// keeps the one registration, so frameNode is not added twice.
bool SoundThread::Create(int32_t, void* stack, uint32_t)
{
    AxManager& output = AxManager::GetInstance();
    if (!output.IsInitialized())
        db::ReportPanic(__FILE__, __LINE__, "not initialized mw::AxManager.\n");
    MW_NOT_NULL(stack);
    MW_ALIGNED_AT(MW_HERE, stack, 4, "stack");
    if (!created) {
        created = true;
        output.RegisterCallback(&frameNode, &SoundThread::FrameProc);
    }
    return true;
}

void SoundThread::Shutdown()
{
    if (!created)
        return;
    AxManager::GetInstance().UnregisterCallback(&frameNode);
    created = false;
}

void SoundThread::AddFrameListener(SoundFrameListener* p)
{
    if (!MW_NOT_NULL(p))
        return;
    SoundGlobalLock::Scope hold;
    frameListeners.PushBack(p);
}

void SoundThread::RemoveFrameListener(SoundFrameListener* p)
{
    if (!MW_NOT_NULL(p))
        return;
    SoundGlobalLock::Scope hold;
    frameListeners.Erase(p);
}

void SoundThread::AddPlayerListener(PlayerFrameListener* p)
{
    if (!MW_NOT_NULL(p))
        return;
    SoundGlobalLock::Scope hold;
    playerListeners.PushBack(p);
}

void SoundThread::RemovePlayerListener(PlayerFrameListener* p)
{
    if (!MW_NOT_NULL(p))
        return;
    SoundGlobalLock::Scope hold;
    playerListeners.Erase(p);
}

void SoundThread::NotifyShutdown()
{
    SoundGlobalLock::Scope hold;
    for (auto it = playerListeners.GetBeginIter(); it != playerListeners.GetEndIter();) {
        // Stepping on first lets a listener remove itself from inside ShutdownFrame.
        PlayerFrameListener& listener = *it++;
        listener.ShutdownFrame();
    }
}

void SoundThread::FrameProc()
{
    GetInstance().Frame();
}

void SoundThread::Frame()
{
    // Read once, so the whole frame works with the same voice stage even if another is installed
    // meanwhile.
    SoundVoiceStage* voices = SoundVoiceStage::Get();
    {
        SoundGlobalLock::Scope hold;
        for (auto it = frameListeners.GetBeginIter(); it != frameListeners.GetEndIter();) {
            SoundFrameListener& listener = *it++;
            listener.BeginFrame();
        }
        if (voices != nullptr)
            voices->ReleaseDroppedAxVoices();
        AxManager::GetInstance().Update();
        for (auto it = playerListeners.GetBeginIter(); it != playerListeners.GetEndIter();) {
            PlayerFrameListener& listener = *it++;
            listener.UpdateFrame();
        }
        // Channels come after the player listeners and before the voices, so a change made by a
        // player can reach the voices in the same frame.
        if (SoundChannelStage* channels = SoundChannelStage::Get())
            channels->UpdateAllChannels();
        Util::CalcRandom();
        if (voices != nullptr)
            voices->UpdateVoices();
        for (auto it = frameListeners.GetBeginIter(); it != frameListeners.GetEndIter();) {
            SoundFrameListener& listener = *it++;
            listener.EndFrame();
        }
    }
    {
        // The lock is let go and taken again, which gives a waiting thread a chance to enter; the
        // list may have changed by then, so it is walked from its start.
        SoundGlobalLock::Scope hold;
        for (auto it = playerListeners.GetBeginIter(); it != playerListeners.GetEndIter();) {
            PlayerFrameListener& listener = *it++;
            listener.AfterVoiceUpdate();
        }
    }
    if (voices != nullptr) {
        AxLock lock;
        voices->FinishRamps();
    }
}

} // namespace mw::snd
