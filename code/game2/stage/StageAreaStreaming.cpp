// The per-frame area streaming of Stage: measure every area against the viewer, request the nearest,
// and move each area through its load states.
#include <cmath>

#include "engine/app/App.h"
#include "game2/stage/Stage.h"
#include "game2/stage/StageAreaGeometry.h"
#include "game2/stage/StageAreaStore.h"
#include "game2/stage/StageCameraServices.h"
#include "game2/stage/StageDrawParams.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// The wedge's two sides have this length, so its far edge lies 1400 x cos 35 degrees, about 1147
// units, ahead of the eye.
constexpr float kWedgeLength = 1400.0f;
constexpr float kWedgeHalfAngle = 35.0f * 3.14159265f / 180.0f;
constexpr int32_t kFadeStep = 16;
constexpr int32_t kWaitCalls = 120;
constexpr uint32_t kMaxTicksDueWhenSettled = 6;
constexpr float kCoordinateLimit = 1.0e9f;

bool AppFrameClock(uint32_t* frame, uint32_t* ticksDue)
{
    uint32_t total = 0;
    return GetAppFrames(frame, ticksDue, &total);
}

// One clock serves all stages. SetFrameClock puts AppFrameClock back for null, so calls through it
// need no null test.
StageFrameClock g_clock = AppFrameClock;

// NaN fails the first comparison and gives the lower limit; the clamps keep the conversion within
// int32.
int32_t TruncateEye(float v)
{
    return v > -kCoordinateLimit ? (v < kCoordinateLimit ? int32_t(v) : int32_t(kCoordinateLimit))
                                 : -int32_t(kCoordinateLimit);
}

// 0 inside (min inclusive, max exclusive), the gap along one axis when the other lies inside, else the
// truncated length of both gaps.
int32_t AreaDistance(const StageArea& a, int32_t x, int32_t z)
{
    // With minX 0 and maxX 100, x = 100 is outside but its gap is 0, so a point on the maximum
    // side also gets distance 0 when z lies inside.
    const bool insideX = x >= a.minX && x < a.maxX;
    const bool insideZ = z >= a.minZ && z < a.maxZ;
    // A gap is negative when the point lies between the two sides; the returns below use a gap
    // only on an axis where the point lies outside.
    const int64_t dx = x < a.minX ? int64_t(a.minX) - x : int64_t(x) - a.maxX;
    const int64_t dz = z < a.minZ ? int64_t(a.minZ) - z : int64_t(z) - a.maxZ;
    if (insideX && insideZ)
        return 0;
    if (insideZ)
        return int32_t(dx);
    if (insideX)
        return int32_t(dz);
    return int32_t(sqrt(double(dx) * double(dx) + double(dz) * double(dz)));
}

// Rotates the unit direction by angle and goes one wedge length from the eye. A zero direction
// gives the eye itself.
AreaPoint Turned(AreaPoint eye, float dx, float dz, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    return {eye.x + kWedgeLength * (dx * c - dz * s), eye.z + kWedgeLength * (dz * c + dx * s)};
}

} // namespace

void Stage::SetFrameClock(StageFrameClock clock) { g_clock = clock != nullptr ? clock : AppFrameClock; }

// Shared by all stages and 0 at first, so WaitAreasLoaded returns true until something raises it.
int32_t& Stage::WaitCounter()
{
    static int32_t counter = 0;
    return counter;
}

// A stage without areas reports 4, and a rebuilding one reports 0 even while some of its models
// are still up.
int32_t Stage::CountLoadedAreas() const
{
    if (areaCount == 0)
        return 4;
    if (rebuilding)
        return 0;
    int32_t loadedCount = 0;
    for (const StageArea& area : areas)
        if (area.defined && area.requested && area.loaded)
            ++loadedCount;
    return loadedCount;
}

// True lets the caller go on. A settled call refills the counter; after it, unsettled calls return
// false at most 120 times and then true, so a load that never completes cannot hold the caller
// forever.
bool Stage::WaitAreasLoaded()
{
    if (areaCount == 0)
        return true;
    // Without a frame clock no ticks are due.
    uint32_t frame = 0, ticksDue = 0;
    g_clock(&frame, &ticksDue);
    int32_t& counter = WaitCounter();
    if (CountLoadedAreas() >= areaCount && ticksDue < kMaxTicksDueWhenSettled) {
        counter = kWaitCalls;
        return true;
    }
    if (counter > 0) {
        --counter;
        return false;
    }
    return true;
}

// Fills scanned with area numbers in ascending order, so the caller's array needs room for
// kStageAreaMax entries. The result is a position in scanned, not an area number: the first entry
// at distance 0, or -1.
int32_t Stage::MeasureAreas(int32_t* scanned, int32_t& scannedCount)
{
    Vec3 eye{}, target{};
    if (viewOverride) {
        eye = overrideEye;
        target = overrideTarget;
    } else {
        GcGetCamera(&eye, &target, nullptr);
    }
    float dx = target.x - eye.x, dz = target.z - eye.z;
    const float length = sqrtf(dx * dx + dz * dz);
    if (length > 0.0f) {
        dx /= length;
        dz /= length;
    } else {
        dx = dz = 0.0f;
    }
    const AreaPoint p{eye.x, eye.z};
    const AreaPoint q = Turned(p, dx, dz, kWedgeHalfAngle);
    const AreaPoint r = Turned(p, dx, dz, -kWedgeHalfAngle);
    const int32_t ex = TruncateEye(eye.x), ez = TruncateEye(eye.z);

    int32_t eyeScan = -1;
    scannedCount = 0;
    // areaCount follows the defined flags (FailArea lowers it with them), so the scan can stop
    // once that many areas are found.
    for (int32_t i = 0; i < kStageAreaMax && scannedCount < areaCount; ++i) {
        StageArea& area = areas[i];
        if (!area.defined || area.failed)
            continue;
        area.distance = AreaDistance(area, ex, ez);
        area.outOfView = TriangleOverlapsRect(p, q, r, float(area.minX), float(area.maxX), float(area.minZ),
                                              float(area.maxZ))
            ? 0
            : 1;
        // Withdrawing every request makes shown areas fade out and loading ones back out, until
        // all are idle and UpdateAreaLoading ends the rebuild.
        if (rebuilding)
            area.requested = 0;
        if (area.distance == 0 && eyeScan < 0)
            eyeScan = scannedCount;
        scanned[scannedCount++] = i;
    }
    return eyeScan;
}

// Repeatedly picks the nearest entry not yet picked; on equal distances the lower area number
// wins. It only sets requests and never withdraws one.
void Stage::RequestNearest(const int32_t* scanned, int32_t scannedCount, int32_t eyeScan)
{
    // With lowAreaSkip on and the eye in scan entry 3, entries 0 to 2 are no candidates, however
    // near they are.
    const int32_t first = StageDraw().lowAreaSkip && eyeScan > 0 ? eyeScan : 0;
    bool picked[kStageAreaMax] = {};
    const int32_t picks = areaCount < requestLimit ? areaCount : requestLimit;
    for (int32_t n = 0; n < picks; ++n) {
        int32_t best = -1;
        for (int32_t s = first; s < scannedCount; ++s)
            if (!picked[s] && (best < 0 || areas[scanned[s]].distance < areas[scanned[best]].distance))
                best = s;
        if (best < 0)
            return;
        picked[best] = true;
        areas[scanned[best]].requested = 1;
    }
}

// Measuring comes first because it withdraws the requests during a rebuild and supplies the
// distances for RequestNearest. Once every area is idle, the rebuild ends and new requests are
// made in the same call.
void Stage::UpdateAreaLoading()
{
    if (StageCameraServices* camera = StageCamera())
        camera->FocusPosition(&observer);
    StepStageMotion();

    int32_t scanned[kStageAreaMax];
    int32_t scannedCount = 0;
    const int32_t eyeScan = MeasureAreas(scanned, scannedCount);

    if (rebuilding) {
        bool settled = true;
        for (const StageArea& area : areas)
            settled = settled && area.loadState == kAreaIdle;
        if (settled)
            rebuilding = 0;
    }
    if (!rebuilding)
        RequestNearest(scanned, scannedCount, eyeScan);

    uint32_t frame = 0, ticksDue = 0;
    g_clock(&frame, &ticksDue);
    // StepArea returns true after a costly step, which ends the pass: at most one such step runs
    // per call, lower area numbers go first, and the areas behind it wait for a later call, fades
    // included.
    for (int32_t i = 0; i < kStageAreaMax; ++i)
        if (areas[i].defined && StepArea(i, areas[i], frame))
            return;
}

// Takes the area out until SetupAreas defines it again. Lowering areaCount lets CountLoadedAreas
// still reach it without this area.
void Stage::FailArea(StageArea& area)
{
    area.failed = 1;
    ReleaseArea(area);
    area.defined = 0;
    --areaCount;
    area.loadState = kAreaIdle;
}

// Runs one load state per call. A withdrawn request is noticed at the states that test it, and
// each way back to idle after a slot was taken goes through ReleaseArea.
bool Stage::StepArea(int32_t number, StageArea& area, uint32_t frame)
{
    switch (area.loadState) {
    case kAreaIdle:
        area.fade = 0;
        if (area.requested && !area.failed)
            area.loadState = kAreaReading;
        return false;

    case kAreaReading: {
        if (!area.requested) {
            area.loadState = kAreaIdle;
            return false;
        }
        // Without a free slot the area stays in this state and tries again on its next step.
        if (!TakeSlot(number, area))
            return false;
        // Paired with ForgetBlock in FreeSlot: the next area reuses the same address, which the
        // texture cache uses as its key.
        store_.RegisterBlock(area.block, kStageAreaBlockBytes);
        area.modelSize = store_.ReadModelFile(number, area.block, kStageAreaBlockBytes);
        if (area.modelSize < 0) {
            FailArea(area);
            return false;
        }
        // The collision lies directly behind the model in the same block: a model of 96 bytes puts
        // it at offset 96 and leaves the block size less 96 as its capacity.
        area.collisionSize = store_.ReadCollisionFile(number, area.block + area.modelSize,
                                                      kStageAreaBlockBytes - uint32_t(area.modelSize));
        area.loadState = kAreaBuildingModel;
        return true;
    }

    case kAreaBuildingModel:
        if (store_.IsReading(number))
            return false;
        // Unlike FailArea, this leaves the area defined, so one that is still requested starts
        // reading again from idle.
        if (!store_.ReadsSucceeded(number) || !area.requested) {
            ReleaseArea(area);
            area.loadState = kAreaIdle;
            return false;
        }
        store_.CloseFiles(number);
        area.model = store_.CreateModel(area.block, uint32_t(area.modelSize));
        if (area.model == nullptr) {
            ReleaseArea(area);
            area.loadState = kAreaIdle;
            return false;
        }
        area.loadState = kAreaLoadingCollision;
        return true;

    case kAreaLoadingCollision:
        if (area.collisionSize > 0) {
            area.collision =
                store_.CreateCollision(area.block + area.modelSize, uint32_t(area.collisionSize), wallsOn != 0);
            if (area.collision == nullptr) {
                ReleaseArea(area);
                area.loadState = kAreaIdle;
                return false;
            }
            // The area's own collision takes over from the stage's node of that name, which
            // ReleaseArea enables again. Without a collision file the stage's node stays on.
            if (GcCollNode* node = area.stageCollisionNode) {
                node->flags &= ~kGclfEnabled;
                if (node->object != nullptr)
                    node->object->flags &= ~GcCollObject::kEnabled;
            }
        }
        area.loadState = kAreaWaitingForModel;
        return true;

    case kAreaWaitingForModel: {
        const int32_t state = store_.ModelState(area.model);
        // Even a withdrawn area waits here, so its model and block are not released while the
        // loader is still building from them.
        if (state == 0)
            return false;
        if (!area.requested || state != 2) {
            ReleaseArea(area);
            area.loadState = kAreaIdle;
            return false;
        }
        // Any other limit in force ends as soon as one area's model is built.
        requestLimit = kStageRequestLimit;
        area.loadState = kAreaLoaded;
        return false;
    }

    case kAreaLoaded:
        // Must be set before ApplyAreaMaskedNodes, which does nothing for an area that is not
        // loaded.
        area.loaded = 1;
        ApplyAreaMaskedNodes(area);
        area.fade = 255;
        area.loadState = kAreaShown;
        return false;

    case kAreaShown:
        if (area.requested)
            return false;
        // From 255, fifteen steps lead down to 15, and the sixteenth ends the fade and starts the
        // unloading.
        if (area.fade > kFadeStep) {
            area.fade -= kFadeStep;
            return false;
        }
        area.fade = 0;
        area.loaded = 0;
        area.unloadFrame = frame;
        area.loadState = kAreaUnloading;
        return false;

    case kAreaUnloading:
        // The model outlives the frame in which the area stopped counting as loaded. The release
        // needs a clock whose frame number moves on.
        if (frame != area.unloadFrame) {
            ReleaseArea(area);
            area.loadState = kAreaIdle;
        }
        return false;

    default:
        return false;
    }
}
