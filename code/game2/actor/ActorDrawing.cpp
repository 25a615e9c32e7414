// The actor's draw: view culling and the model draw, the foot shadows under its ankles, and the fade of a
// grunt that stands between the camera and the player.
#include <cmath>
#include <cstdlib>
#include <new>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorPadMover.h"
#include "game2/effect/EffectServices.h"
#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/task/TaskManager.h"

namespace {

constexpr int32_t kDrawCallbackPriority = 208;
constexpr int32_t kFadeTime = 1800;
constexpr int32_t kFootShadowDrawState = 1677;
const char* const kAnkleNodes[2] = {"ankleL", "ankleR"};

// The queue hands the model back as a bare pointer that is cast without a check, so the model has
// to outlive the callback queued in Actor::Draw.
void DrawModelLater(void* model)
{
    static_cast<Model*>(model)->Draw(false, false, nullptr);
}

bool MiniDemoRuns()
{
    // Starting at 10, the value tested for below, means a Status call that succeeds without
    // writing state still counts as not running.
    int32_t state = 10;
    uint8_t block = 0;
    return ActorPortSet.miniDemo != nullptr && ActorPortSet.miniDemo->Status(&state, &block) && state != 10;
}

// Unless the tween already heads there, it starts from its value toward target.
void FadeToward(GcTween& tween, float target)
{
    // UpdateCameraFade asks for a target on each call; without this test each call would start the
    // fade time over.
    if (tween.target != target)
        tween.SetTarget(target, kFadeTime);
}

} // namespace

bool Actor::Draw()
{
    if (finished != 0 || lifeState == 3)
        return true;
    // The second model takes precedence. If its flag is set while subModel is null, nothing is
    // drawn, and the main model does not step in.
    if ((flags & kActorSecondModelShown) != 0) {
        if (subModel != nullptr && !subModel->IsOutsideView(Vec4{25.0f, 15.0f, 25.0f, 0.0f}, 10.0f))
            subModel->Draw(false, false, nullptr);
    } else if ((flags & kActorVisible) != 0 && model != nullptr) {
        const ManagedPlayer* player = Player();
        if ((flags & kActorDrawCallback) != 0) {
            // This route skips both the view test and the player's DrawSwitch; the model is drawn
            // whenever the queue reaches it.
            TaskManager::QueueDrawCallback(kDrawCallbackPriority, DrawModelLater, model);
        } else if (kind == kKindPlayer) {
            if (player != nullptr && player->DrawSwitch())
                model->Draw(false, false, nullptr);
        } else if ((flags2 & (kActor2NoCulling | kActor2NoCullingB)) != 0) {
            model->Draw(false, false, nullptr);
        } else {
            Vec3 extent;
            GetCullExtent(&extent);
            if (!model->IsOutsideView(Vec4{extent.x, extent.y, extent.z, 0.0f}, GetCullOffset()))
                model->Draw(false, false, nullptr);
        }
    }
    // Runs even when no model was drawn, so reaction has to be set for each actor that gets past
    // the first return.
    reaction->DrawDebug();
    return true;
}

void Actor::SetFootShadows(bool on)
{
    if (!on) {
        // The records come from aligned_alloc, so free is the matching release. Freeing null does
        // nothing, which lets shadows be switched off twice, and the null left behind lets a later
        // switch-on allocate again.
        std::free(footShadows.records);
        footShadows = {0, 0, nullptr};
        return;
    }
    // Records that already exist keep the node and sizes they were given; to pick up new ones,
    // switch off and on again.
    if (footShadows.records != nullptr)
        return;
    // aligned_alloc wants a size that is a multiple of the alignment, which a whole number of
    // records meets.
    void* storage = std::aligned_alloc(alignof(FootShadowRecord), 2 * sizeof(FootShadowRecord));
    if (storage == nullptr)
        return;
    footShadows.records = static_cast<FootShadowRecord*>(storage);
    footShadows.capacity = footShadows.count = 2;
    for (int32_t i = 0; i < 2; ++i) {
        FootShadowRecord* record = new (&footShadows.records[i]) FootShadowRecord{};
        record->node = model != nullptr ? model->FindNodeByName(kAnkleNodes[i]) : nullptr;
        record->width = GetFootShadowWidth();
        record->front = GetFootShadowFront();
        record->back = GetFootShadowBack();
    }
}

bool Actor::DrawFootShadows()
{
    if (footShadows.records == nullptr)
        return true;
    // While this flag is set the ankles are looked up again on each draw, now in subModel rather
    // than the main model used by SetFootShadows.
    if ((flags2 & kActor2FootNodesStale) != 0) {
        for (int32_t i = 0; i < footShadows.count && i < 2; ++i)
            footShadows.records[i].node = subModel != nullptr ? subModel->FindNodeByName(kAnkleNodes[i]) : nullptr;
    }
    DropShadowDrawer& effects = GetDropShadowDrawer();
    effects.SetShadowDrawState(kFootShadowDrawState);
    for (int32_t i = footShadows.count - 1; i >= 0; --i) {
        FootShadowRecord& record = footShadows.records[i];
        // Negating all four numbers keeps the same plane but turns its normal round: (0, 1, 0, -2)
        // becomes (0, -1, 0, 2).
        record.plane = Vec4{-groundContact.plane[0], -groundContact.plane[1], -groundContact.plane[2],
                            -groundContact.plane[3]};
        effects.DrawDropShadow(record, GetActiveModel());
    }
    // Puts the shared drawer back to state 0, so the foot-shadow state does not carry over to its
    // next user.
    effects.SetShadowDrawState(0);
    return true;
}

bool Actor::UpdateCameraFade()
{
    if (!IsGruntKind(kind))
        return true;
    // The tween moves before a target is chosen, so a target set below first shows its effect on
    // the next call.
    alphaTween.Update();
    const ManagedPlayer* player = Player();
    bool opaque = false;
    if (MiniDemoRuns() || (player != nullptr && player->IsHeldActor(this))) {
        alphaTween.Set(255.0f);
        opaque = true;
    } else if (lifeState == 0 || lifeState == 1) {
        const Vec3 eye = ActorPortSet.camera != nullptr ? ActorPortSet.camera->Position() : Vec3{0, 0, 0};
        const float d = Geometry::Distance(eye, position);
        // A grunt farther from the eye than the player cannot hide him. With no player this stays
        // false and distance alone decides.
        const bool behind = player != nullptr && d > Geometry::Distance(eye, player->Position());
        // With the player 20 from the eye, a grunt at 16 fades toward 48 and one at 18 toward 180.
        // With the player at 17, the grunt at 18 is behind and heads for 255.
        if (d < 17.5f && !behind) {
            FadeToward(alphaTween, 48.0f);
        } else if (d < 19.0f && !behind) {
            FadeToward(alphaTween, 180.0f);
        } else if ((flags & kActorModelShown) != 0) {
            FadeToward(alphaTween, 255.0f);
            // Opaque only once the tween has come to rest at 255; until then the model keeps a
            // fractional scale.
            opaque = !alphaTween.IsMoving() && alphaTween.value == 255.0f;
        }
    }
    // -1 marks the opaque case and is distinct from a scale of 1. A tween at 48 gives 48 / 255,
    // about 0.19. In life states other than 0 and 1 the last fade simply runs on.
    if (model != nullptr)
        model->alphaScale = opaque ? -1.0f : alphaTween.value / 255.0f;
    return true;
}
