#pragma once
// The gadgets of the two-mode boss's arena as the boss reaches them: the arena's stage object switches on,
// arms, starts and holds them; the boss only tells it when. Gadget 0 is the four wall guns, 1 the conveyor,
// 2 the toy. Reached through the installed arena object while that battle runs (null elsewhere: the boss
// then leaves the gadgets alone). Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class ArenaGadgets {
public:
    static constexpr int32_t kGuns = 0;
    static constexpr int32_t kConveyor = 1;
    static constexpr int32_t kToy = 2;

    // Acts only when the gadget is enabled and its hold flag differs from hold: a held gadget stops.
    virtual void SetHold(int32_t hold, int32_t gadget) = 0;
    void SetHoldAll(int32_t hold)
    {
        for (int32_t gadget = kGuns; gadget <= kToy; ++gadget)
            SetHold(hold, gadget);
    }
    // Sets the gadget's enabled flag (once, by the boss's gadget scene).
    virtual void Enable(int32_t gadget) = 0;
    // Sets the armed flag of each of the four wall guns.
    virtual void ArmGuns() = 0;
    // Four more bomb objects on the belt, every unexploded bomb hit-immune, the belt running.
    virtual void StartConveyor() = 0;
    // The toy object's position; false (out untouched) without one.
    virtual bool ToyPosition(Vec3* out) = 0;
    // The boss tries grabs only while this is 0 or less.
    virtual int32_t GrabBlock() = 0;

protected:
    ~ArenaGadgets() = default;
};

// The stage whose gimmick owns the gadgets; the seam counts as installed once that stage has a gimmick maker.
constexpr int32_t kArenaGadgetsStage = 16;

// The arena object of the running battle, or null.
ArenaGadgets* CurrentArenaGadgets();
void SetCurrentArenaGadgets(ArenaGadgets* gadgets);
