#pragma once
// The middleware's clock: once per frame of the audio voice engine (5 ms), inside the engine's frame
// callback chain on "AX audio", the sound frame steps the frame listeners, the output stage, the players,
// the channels and the voices. No thread of its own is made. The object also owns the middleware's global
// lock (SoundGlobalLock.h). One instance, made on first use and never destroyed: the engine's thread runs
// frames until the process ends.
#include <cstdint>

#include "mw/snd/AxManager.h"
#include "mw/ut/LinkList.h"

class CriticalSection;

namespace mw::snd {

// Told at the beginning and the end of every sound frame's locked part.
class SoundFrameListener {
public:
    virtual ~SoundFrameListener() = default;
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    ut::LinkListNode link;
};

// A player's frame work: its step, then a step after all voices were updated.
class PlayerFrameListener {
public:
    virtual ~PlayerFrameListener() = default;
    virtual void UpdateFrame() {}
    virtual void AfterVoiceUpdate() {}
    virtual void ShutdownFrame() {}

    ut::LinkListNode link;
};

class SoundThread {
public:
    static SoundThread& GetInstance();

    // Registers the sound frame with the output stage, once; the priority and stack are not used. Reports
    // an output stage that is not initialised, a null stack and a stack not aligned to 4 bytes.
    bool Create(int32_t priority, void* stack, uint32_t stackSize);
    // Unregisters the frame: the engine goes on mixing without it.
    void Shutdown();
    bool IsCreated() const { return created; }

    // Under the lock; a listener may unlink itself from within its own call.
    void AddFrameListener(SoundFrameListener* listener);
    void RemoveFrameListener(SoundFrameListener* listener);
    void AddPlayerListener(PlayerFrameListener* listener);
    void RemovePlayerListener(PlayerFrameListener* listener);
    // ShutdownFrame of every player listener, under the lock.
    void NotifyShutdown();

    void EnterLock();
    void LeaveLock();

    // One sound frame (the callback the output stage runs).
    static void FrameProc();

private:
    SoundThread();
    void Frame();

    using FrameListeners = ut::TypedLinkList<SoundFrameListener, MW_LINK_OFFSET(SoundFrameListener, link)>;
    using PlayerListeners = ut::TypedLinkList<PlayerFrameListener, MW_LINK_OFFSET(PlayerFrameListener, link)>;

    CriticalSection* lock;
    AxManager::CallbackListNode frameNode;
    FrameListeners frameListeners;
    PlayerListeners playerListeners;
    bool created = false;
};

} // namespace mw::snd
