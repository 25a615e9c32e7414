#pragma once
// The formulas of the 3D sound, for one listener: distance decay of volume and priority, pan by the output
// mode (stereo or surround), and Doppler pitch. The source position is taken into the listener's view
// space, where the view looks along -z.
#include <cstdint>

#include "mw/math/MathTypes.h"

namespace mw::snd {

class Sound3DListener;
class Sound3DManager;
struct Sound3DParam;

class Sound3DCalculator {
public:
    // The speaker angles the pan formulas place sounds by, in radians.
    struct SpeakerAngles {
        float stereo;
        float front;
        float rear;
        float surroundPanOffset;
    };

    // Volume factor 0..1 and priority reduction (0 or below) by distance and the sound's decay curve.
    static void CalcVolumeAndPriority(const Sound3DManager& manager, const Sound3DListener& listener,
        const Sound3DParam& param, float* volumePtr, int32_t* priorityPtr);
    // Pan and surround pan for the output mode (stereo; surround or DPL2; anything else centred).
    static void CalcPan(const Sound3DManager& manager, const Sound3DListener& listener, const Sound3DParam& param,
        const SpeakerAngles& angles, uint32_t outputMode, float* panPtr, float* surroundPanPtr);
    // angle: 0 ahead, positive to the right, +-pi behind; spread: 0 at the listener, 1 at the interior size.
    static void CalcPanStereo(float angle, float spread, float panRange, float speakerAngle, float* panPtr,
        float* surroundPanPtr);
    static void CalcPanSurround(float angle, float spread, float panRange, const SpeakerAngles& angles, float* panPtr,
        float* surroundPanPtr);
    // 1.0 without a sonic velocity; 0 when the listener recedes faster than sound, 65535 when the source
    // approaches at or past it.
    static void CalcPitch(const Sound3DManager& manager, const Sound3DListener& listener, const Sound3DParam& param,
        float* pitchPtr);
    // The horizontal direction of a view-space position at the given distance, within the interior size.
    static void CalcAngleAndDistance(
        const math::VEC3& rel, float distance, float interiorSize, float* anglePtr, float* distancePtr);

    // The source in the listener's view space and its distance.
    static math::VEC3 ViewPosition(const Sound3DListener& listener, const math::VEC3& position);
    static float Length(const math::VEC3& v);
};

} // namespace mw::snd
