#pragma once
// Decides which of a 3D sound's ambient parameters to compute (volume, pan, surround pan, priority,
// Doppler pitch) and computes them from the manager's listeners. One global engine serves every manager
// unless a manager is given another.
#include <cstdint>

#include "mw/snd/SoundAmbient.h"

namespace mw::snd {

class Sound3DManager;
struct Sound3DParam;

class Sound3DEngine {
public:
    // Update flags of the core.
    static constexpr uint32_t kUpdateVolume = 1u << 0;
    static constexpr uint32_t kUpdatePan = 1u << 1;
    static constexpr uint32_t kUpdateSurroundPan = 1u << 2;
    static constexpr uint32_t kUpdatePriority = 1u << 3;
    static constexpr uint32_t kUpdatePitch = 1u << 4;

    static Sound3DEngine& GetDefault();

    virtual ~Sound3DEngine() = default;
    // Every parameter the sound's control flags and Doppler factor leave to the engine.
    virtual void UpdateAmbientParam(Sound3DManager* manager, const Sound3DParam* param, uint32_t soundId,
        int32_t voiceOutCount, SoundAmbientParam* ambientParam);
    // The priority offset alone (0 when the sound keeps its priority).
    virtual int32_t GetAmbientPriority(Sound3DManager* manager, const Sound3DParam* param, uint32_t soundId);
    virtual int32_t GetRequiredVoiceOutCount(Sound3DManager*, const Sound3DParam*, uint32_t) { return 1; }
    // Computes what flags name. Volume starts at 0 and priority at -(maximum reduction), each raised to the
    // best listener's; pan, surround pan and pitch only with exactly one listener.
    virtual void UpdateAmbientParamCore(Sound3DManager* manager, const Sound3DParam* param, uint32_t soundId,
        uint32_t flags, SoundAmbientParam* ambientParam);

    float speakerAngleStereo = 0.7853982f;    // pi / 4
    float frontSpeakerAngleDpl2 = 0.5235988f; // pi / 6
    float rearSpeakerAngleDpl2 = 2.0943952f;  // 2 pi / 3
    float surroundPanOffset = 0.0f;
};

} // namespace mw::snd
