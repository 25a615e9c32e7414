#pragma once
// The effects a grunt's death starts that their own effect code owns: the cut body, whose pieces come apart
// and fly, and the flash of the cut faces in the blade's colour. Each is installed by that effect; until
// then nothing is made, the body is not cut apart and the death ends without pieces. Every made effect is a
// task of the task system, which the grunt holds by a TaskHandle. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Model;
class Task;

// One piece of a cut body, by its model nodes (null where the piece names none) and the delay before it
// comes apart (1/6000 s).
struct ZakoCutPiece {
    const char* top;
    const char* joint;
    const char* blood;
    const char* section;
    int32_t delay;
};

class CutBodyMaker {
public:
    // The pieces of model come apart over lifeTime frames; null when it cannot be made.
    virtual Task* Create(Model* model, int32_t lifeTime, const ZakoCutPiece* pieces, int32_t count) = 0;

protected:
    ~CutBodyMaker() = default;
};

class SectionFlashMaker {
public:
    // The cut faces (the body's "DAN0n" nodes) glow in colour (0xRRGGBBAA), the slash along direction.
    virtual Task* Spawn(Model* body, const Vec3& direction, uint32_t colour, Actor* owner) = 0;

protected:
    ~SectionFlashMaker() = default;
};

CutBodyMaker& GetCutBodyMaker();
SectionFlashMaker& GetSectionFlashMaker();
// Null puts back the makers that make nothing.
void SetCutBodyMaker(CutBodyMaker* maker);
void SetSectionFlashMaker(SectionFlashMaker* maker);
