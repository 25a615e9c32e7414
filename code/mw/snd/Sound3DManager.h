#pragma once
// The 3D sound's home: the listeners, a pool of one parameter record per sound instance of the archive,
// the engine that computes, and the global 3D constants. 3D sounds name it as both their ambient
// parameter callback and the allocator of their argument copy.
#include <cstdint>

#include "mw/snd/InstancePool.h"
#include "mw/snd/Sound3DListener.h"
#include "mw/snd/Sound3DParam.h"
#include "mw/snd/SoundAmbient.h"

namespace mw::snd {

class Sound3DEngine;
class SoundArchive;

class Sound3DManager : public AmbientParamUpdateCallback, public AmbientArgAllocaterCallback {
public:
    using ListenerList = ut::TypedLinkList<Sound3DListener, MW_LINK_OFFSET(Sound3DListener, link)>;

    Sound3DManager();

    // One record per sequence, stream and wave sound instance the archive's player info allows; 0 without
    // that info.
    static uint32_t GetRequiredMemSize(const SoundArchive* arc);
    // Builds the parameter pool over buffer. Always true (a short buffer is reported).
    bool Setup(const SoundArchive* arc, void* buffer, uint32_t size);

    void AddListener(Sound3DListener* listener) { listeners.PushBack(listener); }
    void RemoveListener(Sound3DListener* listener) { listeners.Erase(listener); }
    ListenerList& GetListenerList() { return listeners; }
    const ListenerList& GetListenerList() const { return listeners; }
    void SetEngine(Sound3DEngine* value) { engine = value; }

    // AmbientParamUpdateCallback: through the engine; arg is the sound's Sound3DParam.
    void UpdateAmbientParam(const void* arg, uint32_t soundId, int32_t voiceOutCount, SoundAmbientParam* param) override;
    int32_t GetAmbientPriority(const void* arg, uint32_t soundId) override;
    int32_t GetRequiredVoiceOutCount(const void* arg, uint32_t soundId) override;
    // AmbientArgAllocaterCallback: a fresh record of the pool for size 40, none for any other size.
    void* AllocAmbientArg(uint32_t argSize) override;
    void FreeAmbientArg(void* arg, const BasicSound* sound) override;

    uint32_t GetFreeParamCount() { return paramPool.Count(); }

    int32_t maxPriorityReduction = 32;
    float panRange = 0.9f;
    float sonicVelocity = 0.0f; // 0: no Doppler

private:
    InstancePool paramPool;
    ListenerList listeners;
    Sound3DEngine* engine;
};

} // namespace mw::snd
