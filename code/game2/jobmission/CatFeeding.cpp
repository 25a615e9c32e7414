// Feeding: the cat eats the paid portion, one unit every other frame, each unit one mood point up to the
// mood's top; after 90 frames, once the portion is eaten or the mood is full, the care's result window
// shows the mood, and its closing ends the feeding.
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
    const int32_t before = frameCounter;
    frameCounter += world.FramesElapsed();
    world.HoldPlayer(true);
    Actor* cat = care.catActor;
    switch (subState) {
    case 0:
        world.PlaceCat(cat, kBowlPlace, kBowlTurn);
        HoldCamera();
        subState = 2;
        break;
    case 2: {
        // One unit for every even frame the tick passed: a tick of two frames from an odd count passes one
        // too, so uneven frame steps never stall the bowl.
        const int32_t evenFrames = frameCounter / 2 - before / 2;
        for (int32_t i = 0; i < evenFrames && portionLeft > 0; ++i) {
            --portionLeft;
            if (care.catMood < CatSaveRecord::kMaxMood)
                ++care.catMood;
            world.SetCatValues(cat, care.catWeight, care.catMood);
        }
        // The paid portion is eaten up (unless the mood is full) before the window shows.
        const bool eaten = portionLeft == 0 || care.catMood >= CatSaveRecord::kMaxMood;
        if (frameCounter > kFeedFrames && eaten) {
            care.banner.kind = CatBanner::kMoodUp;
            care.banner.Start();
            subState = 3;
        }
        break;
    }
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
