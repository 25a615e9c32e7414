#pragma once
// The effects the characters' blade code starts where a blade cuts: the glowing cut line on a model, the
// light at the hit and the tint over the struck model, and the glow between two locked blades. Each
// answers null when the effect cannot be made; callers then go on without it. GetCutEffectMaker answers
// the installed maker, or one that makes nothing. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class Model;
class Task;

// The glow between two locked blades, kept by its owner until it closes.
class ClashGlowEffect {
public:
    // Moves the glow; false when it is not ready or its quad is disabled.
    virtual bool SetPosition(const Vec3& at) = 0;
    // The sparks thrown per frame (1 at the start).
    virtual void SetSparkRate(float sparksPerFrame) = 0;
    // Fades it out; it ends itself when transparent and its owner forgets it.
    virtual void Close() = 0;

protected:
    ~ClashGlowEffect() = default;
};

class CutEffectMaker {
public:
    // A cut line across model where the blade triangle's plane meets it: kind 0 to 2 (small to large),
    // plain: a plain orange mark without sparks, size scales the line and its sparkles. owner (which may
    // be null) wears the model, keeps at most 10 marks and must outlive them.
    virtual Task* SpawnCutMark(Model* model, Actor* owner, const Vec3 triangle[3], uint32_t colour, int32_t kind,
                               bool plain, float size) = 0;
    // A ring of light swelling at a hit: kind 1 strong, any other weak; colour 0xRRGGBBxx.
    virtual Task* StartHitLight(const Vec3& at, int32_t kind, uint32_t colour) = 0;
    // Tints model in colour (0xRRGGBBxx) and fades it back to white over about frames x 2 frames; the task
    // ends itself when white. owner records it in its damage-tint field.
    virtual Task* CreateDamageTint(Actor* owner, Model* model, int32_t frames, uint32_t colour) = 0;
    virtual ClashGlowEffect* CreateClashGlow(const Vec3& at) = 0;

protected:
    ~CutEffectMaker() = default;
};

CutEffectMaker& GetCutEffectMaker();
// Null puts back the maker that makes nothing.
void SetCutEffectMaker(CutEffectMaker* maker);
