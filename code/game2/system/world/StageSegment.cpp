#include "game2/system/world/StageSegment.h"

#include "game2/model/ModelServices.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

// The stage manager's state once the stage's list is loaded and usable.
constexpr int32_t kStageLoaded = 17;
constexpr uint32_t kStageMask = uint32_t(-3);

class StageSegments final : public StageSegmentQuery {
public:
    bool SegmentHitRecord(GcHitRecord& out, const Vec4& from, const Vec4& to) override
    {
        return StageSegmentHitRecord(out, Vec3{from.x, from.y, from.z}, Vec3{to.x, to.y, to.z});
    }
};

StageSegments programQuery;

} // namespace

bool CollisionWorldSegment(GcHitResult& result, const Vec3& from, const Vec3& to, uint32_t mask)
{
    if (g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds(Vec3{-from.x, -from.y, -from.z}, Vec3{-to.x, -to.y, -to.z});
    return g_GcCollWorld->TestSegment(segment, mask, &result);
}

bool StageSegmentTest(GcHitResult& result, const Vec3& from, const Vec3& to)
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage == nullptr || stage->StateValue() != kStageLoaded)
        return false;
    return CollisionWorldSegment(result, from, to, kStageMask);
}

bool StageSegmentHitRecord(GcHitRecord& out, const Vec3& from, const Vec3& to)
{
    GcHitResult result;
    result.Init();
    if (!StageSegmentTest(result, from, to))
        return false;
    for (int32_t i = result.Count() - 1; i >= 0; --i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record != nullptr && record->object == result.other) {
            out = *record;
            return true;
        }
    }
    return false;
}

void InstallStageSegmentQuery()
{
    SetStageSegmentQuery(&programQuery);
}
