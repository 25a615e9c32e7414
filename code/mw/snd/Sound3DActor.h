#pragma once
// A sound actor with a place in the world: its sounds get their volume, pan, surround pan, Doppler pitch
// and priority from the 3D manager's listeners each frame, through a parameter record the actor keeps
// up to date with its position, velocity and user parameter.
#include <cstdint>

#include "mw/math/MathTypes.h"
#include "mw/snd/SoundActor.h"

namespace mw::snd {

class Sound3DManager;

class Sound3DActor : public SoundActor, public AmbientArgUpdateCallback {
public:
    Sound3DActor(SoundArchivePlayer& archivePlayer, Sound3DManager& manager);
    // Its sounds keep their last 3D parameters.
    ~Sound3DActor() override;

    // With the actor's 3D record (and the sound's from the archive); a started sound pans on curve 3.
    int32_t SetupSoundWithArg(
        SoundHandle* handle, uint32_t soundId, const StartInfo* startInfo, const void* setupArg) override;

    // The velocity becomes the move since the previous position (none for the first one).
    void SetPosition(const math::VEC3& position);
    void SetVelocity(const math::VEC3& value) { velocity = value; }
    // Position and velocity 0; the next position counts as the first.
    void ResetPosition();
    const math::VEC3& GetPosition() const { return position; }
    const math::VEC3& GetVelocity() const { return velocity; }

    // AmbientArgUpdateCallback: the actor's position, velocity and user parameter into the sound's record.
    void UpdateAmbientArg(void* arg, const BasicSound* sound) override;

    uint32_t userParam = 0;

private:
    Sound3DManager& manager;
    math::VEC3 position{0.0f, 0.0f, 0.0f};
    math::VEC3 velocity{0.0f, 0.0f, 0.0f};
    bool firstPosition = true;
};

} // namespace mw::snd
