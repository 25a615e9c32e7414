// Feeding: the cat eats the paid portion, one unit every other frame, each unit one mood point up to the
// mood's top; after 90 frames the care's result window shows the mood, and its closing ends the feeding.
#include "game2/jobmission/CatActivities.h"
#include "game2/jobmission/CatPlayWorld.h"
#include "game2/menu/CatSaveRecord.h"

namespace {

constexpr int32_t kFeedMotion = 19;
constexpr Vec3 kBowlPlace = {33.6f, 0.3f, 30.0f};
constexpr Vec3 kBowlTurn = {0.0f, 0.0f, 0.0f};
constexpr int32_t kFeedStatusLayout = 2;

} // namespace

CatFeeding::CatFeeding(CatCare& owner, int32_t portion) : CatPlayActivity(owner, CatSaveRecord::kFeedAction), portionIndex(portion)
{
}

void CatFeeding::Enter()
{
    CommonEnter();
    world.PlayCatMotion(care.catActor, kFeedMotion, true);
    portionLeft = kPortions[portionIndex];
    subState = 0;
}

void CatFeeding::Leave()
{
    CommonLeave();
}

void CatFeeding::Tick()
{
    frameCounter += world.FramesElapsed();
    world.HoldPlayer(true);
    Actor* cat = care.catActor;
    switch (subState) {
    case 0:
        world.PlaceCat(cat, kBowlPlace, kBowlTurn);
        HoldCamera();
        subState = 2;
        break;
    case 2:
        if (frameCounter % 2 == 0 && portionLeft > 0) {
            --portionLeft;
            if (care.catMood < CatSaveRecord::kMaxMood)
                ++care.catMood;
            world.SetCatValues(cat, care.catWeight, care.catMood);
        }
        if (frameCounter > kFeedFrames) {
            care.banner.kind = CatBanner::kMoodUp;
            care.banner.Start();
            subState = 3;
        }
        break;
    case 3:
        if (care.banner.state == CatBanner::kFinished) {
            care.banner.kind = CatBanner::kNone;
            care.EndActivity();
            subState = 4;
        }
        break;
    default:
        break;
    }
}

void CatFeeding::DrawActivity()
{
    care.DrawStatusPanel(kFeedStatusLayout);
}
