#pragma once
// The city's sky-map controller as the scripts drive it: the stage owns one on the city stage only and
// installs it while it exists (null elsewhere). States: 3 choosing a destination, 4 leaving, 5 ended.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class SkyMapLink {
public:
    static constexpr int32_t kChoosing = 3;
    static constexpr int32_t kLeaving = 4;
    static constexpr int32_t kEnded = 5;

    virtual int32_t State() = 0;
    // Starts the flight towards destination; taken only while idle or ended, otherwise nothing happens.
    virtual void Enter(int32_t destination) = 0;
    // The destination selected while choosing, and whether it is still moving towards a newly selected one.
    virtual int32_t SelectedDestination() = 0;
    virtual bool MovingToSelection() = 0;
    // Leaving towards eye and target: state 4, step value 0.001, and its speed folded into its two running
    // totals (each gains speed x step scale) before it is reset to 0.
    virtual void Leave(const Vec3& eye, const Vec3& target) = 0;

protected:
    ~SkyMapLink() = default;
};

SkyMapLink* GetSkyMapLink();
void SetSkyMapLink(SkyMapLink* link);
// The program's maker of the link is installed (the census then counts the link as owned).
void SetSkyMapLinkOwned(bool owned);
