// The tiger form's resources: its model and eight motions from the character list's "TIGER" table, and the
// shadows under its four feet.
#include <cstdlib>
#include <new>

#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Entries 0 to 7 are the motions, entry 8 the model.
constexpr int32_t kTigerModelEntry = 8;
constexpr int32_t kTigerSlots = 1;
const char* const kTigerFeetNodes[Player::kTigerFeet] = {"toeL", "toeR", "bToeL", "bToeR"};
constexpr float kFootWidth = 1.6f;
constexpr float kFootFront = 5.5f;
constexpr float kFootBack = -1.2f;
constexpr float kFootLowHeight = 1.0f;
constexpr float kFootHighHeight = 8.5f;

} // namespace

void Player::LoadTiger()
{
    ReleaseTigerModel();
    if (ActorResourceItem::Count(resourceTable, "TIGER") <= kTigerModelEntry)
        return;
    tigerModel = ActorResourceItem::Of(resourceTable, "TIGER", kTigerModelEntry).MakeModel(kTigerSlots);
    if (tigerModel == nullptr)
        return;
    for (int32_t i = 0; i < kTigerMotions; ++i)
        tigerMotions[i] = ActorResourceItem::Of(resourceTable, "TIGER", i).MakeMotion();
    void* storage = std::aligned_alloc(alignof(FootShadowRecord), kTigerFeet * sizeof(FootShadowRecord));
    if (storage == nullptr)
        return;
    tigerFeet = static_cast<FootShadowRecord*>(storage);
    for (int32_t i = 0; i < kTigerFeet; ++i) {
        FootShadowRecord* foot = new (&tigerFeet[i]) FootShadowRecord{};
        foot->node = tigerModel->FindNodeByName(kTigerFeetNodes[i]);
        foot->width = kFootWidth;
        foot->front = kFootFront;
        foot->back = kFootBack;
        foot->lowHeight = kFootLowHeight;
        foot->highHeight = kFootHighHeight;
    }
    tigerMotion = -1;
    tigerActive = 0;
}

void Player::ReleaseTigerModel()
{
    Model::Release(tigerModel);
    tigerModel = nullptr;
    for (Motion*& motion : tigerMotions) {
        ReleaseMotionLater(motion);
        motion = nullptr;
    }
    // The feet follow nodes of the model just released.
    std::free(tigerFeet);
    tigerFeet = nullptr;
    tigerMotion = -1;
}
