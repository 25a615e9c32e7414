/*
 * Plays the nodes of a scene motion on the player, on characters and objects, and on the stage
 * model. The constructors bind the node's track and pose its first frame. Update moves an element
 * from state 0 to 1, where it waits for Start to set 2; it then plays until it is paused in 4 or
 * finished in 3. Finishing leaves state 5 and makes Update return false. Borrowed models are
 * handed back to the game at that point, while an element's own model is released.
 */
#include "game2/demo/MiniDemoModelElements.h"

#include <cmath>
#include <cstring>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"

namespace {

constexpr int32_t kNoPlayerStage = 90;

// Binds the node's track on slot 0 and shows its first frame.
void BindFirstFrame(MiniDemoModel& model, Motion* motion, MotionDataNode* node, const char* name)
{
    // The track has to be bound before it can be posed. Full weight on the first slot shows this
    // motion alone, and the zero step poses frame 0 without advancing.
    model.BindMotion(motion, node);
    model.SetSlotWeights(1.0f, 0.0f, 0.0f);
    model.SetFrame(0.0f);
    model.StepMotion(0.0f, name);
    model.UpdateMatrices();
    model.ResetMotionState();
}

// Slot 0 from frame time + 1, without looping, posed at once.
void StartAt(MiniDemoModel& model, float time, const char* name)
{
    model.SetFrame(time + 200.0f);
    model.SetLoop(false);
    model.StepMotion(0.0f, name);
}

int32_t Warp()
{
    // Reads as 0 without a current demo, so the extra steps taken under warp are skipped.
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr ? demo->warp : 0;
}

} // namespace

// --- player ---

MiniDemoPlayerElement::MiniDemoPlayerElement(GcNode* head, MiniDemoScene& scene, MiniDemoPlayer& player,
                                             Motion* sceneMotion, MotionDataNode* node, const char* nodeName)
    : MiniDemoElement(head, kMiniDemoPlayer, scene), node(node), player(player), savedPosition(player.Position()),
      savedRotation(player.Rotation())
{
    motion = sceneMotion;
    SetName(nodeName);
    const MiniDemo* demo = MiniDemo::Current();
    // A scene that isn't placed plays where the player stands, shifted by playerOffset if asked; a
    // placed one moves the player to the scene's placement. savedPosition was taken before either
    // move: a player at x 10 with an offset of 1 plays at 11 but has 10 saved.
    if (demo != nullptr && demo->placeAtStagePosition == 0) {
        if (demo->playerOffsetAtStart == 1) {
            const Vec3 at = player.Position();
            player.SetPositionOnGround({at.x + demo->playerOffset.x, at.y + demo->playerOffset.y,
                                        at.z + demo->playerOffset.z},
                                       1);
        }
    } else if (demo != nullptr) {
        const Placement place = ScenePlacement();
        player.SetPositionOnGround(place.position, 1);
        player.SetRotation(place.rotation);
    }
    // Stays on for the whole scene; End turns it off again.
    player.SetNoGroundDrop(true);
    player.TakeForScene();
    if (MiniDemoModel* model = player.ActorModel()) {
        model->StopSlots(3);
        model->BindMotion(sceneMotion, node);
        model->SetSlotWeights(1.0f, 0.0f, 0.0f);
        model->SetFrame(0.0f);
        model->SetLoop(false);
        model->StepMotion(0.0f, name);
        model->UpdateMatrices();
        model->ResetMotionState();
    }
}

MiniDemoModel* MiniDemoPlayerElement::GetModel() { return player.ActorModel(); }

float MiniDemoPlayerElement::GetTime()
{
    MiniDemoModel* model = player.ActorModel();
    return model != nullptr ? model->GetTime() : 0.0f;
}

bool MiniDemoPlayerElement::Start(float time)
{
    if (MiniDemoModel* model = player.ActorModel())
        StartAt(*model, time, name);
    state = 2;
    return true;
}

void MiniDemoPlayerElement::SetOffset(float x, float y, float z) { player.SetPositionOnGround({x, y, z}, 1); }
void MiniDemoPlayerElement::SetRotation(float x, float y, float z) { player.SetRotation({x, y, z}); }

void MiniDemoPlayerElement::ShadowOn(bool resetTilt)
{
    MiniDemoModel* model = player.ActorModel();
    if (model == nullptr)
        return;
    if (resetTilt)
        model->ResetShadowTilt();
    // Called again from Update and Draw, so the plane follows the current effective height.
    model->SetShadowPlane(true, EffectiveShadowHeight());
}

// Advances the state by one frame and returns false once the element has ended.
bool MiniDemoPlayerElement::Update()
{
    MiniDemoModel* model = player.ActorModel();
    switch (state) {
    case 0:
        state = 1;
        ShadowOn(false);
        return true;
    case 2:
        ShadowOn(true);
        if (model == nullptr)
            return true;
        model->SetLoop(false);
        // May change state, so the branches below look at it again. A scene that finishes here
        // ends in the same call.
        EndTest(*model);
        if (state == 2) {
            // Only under warp is the motion stepped from here; otherwise this element just applies
            // the speed.
            if (Warp() > 0) {
                model->StepMotion(FrameStep(), name);
                model->UpdateMatrices();
            }
            ApplySpeed(*model);
        } else if (state == 4) {
            // Kept so that state 4 can set the same frame again when paused is cleared.
            pausedTime = model->GetTime();
            model->ResetMotionState();
        } else if (state == 3) {
            return End();
        }
        return true;
    case 4:
        ShadowOn(true);
        if (paused == 0) {
            state = 2;
            if (model != nullptr)
                model->SetFrame(pausedTime);
        }
        return true;
    case 3:
    case 5:
        return End();
    default:
        return true;
    }
}

// Gives the player back in one of three ways: freezeAtEnd holds the last frame, the last part
// restores or places the player, and an earlier part just passes the saved position on to the
// next. The steps after these branches run in all three cases.
bool MiniDemoPlayerElement::End()
{
    MiniDemo* demo = MiniDemo::Current();
    MiniDemoModel* model = player.ActorModel();
    const bool freeze = demo != nullptr && demo->freezeAtEnd != 0;
    if (!freeze) {
        if (MiniDemo::IsLastPart()) {
            player.PlayIdleMotion();
            // Turns the player from the saved position towards the target, with 0 along +z: a
            // target 5 along +x gives atan2(5, 0), about 1.571, and one 5 along +z gives 0. It
            // shows only when endRotationSet is 0, since endRotation replaces savedRotation below.
            if (endTargetSet != 0)
                savedRotation.y = std::atan2(endTarget.x - savedPosition.x, endTarget.z - savedPosition.z);
            if (endPositionSet != 0) {
                player.SetPositionOnGround(endPosition, 1);
                // The model, and the bike if ridden, are moved along with the player so that they
                // don't stay where the scene left them.
                if (model != nullptr)
                    model->SetPosition(endPosition);
                if (player.OnBike())
                    player.SetBikePositionFrom(endPosition);
            } else {
                player.SetPositionOnGround(savedPosition, 0);
            }
            if (endRotationSet != 0) {
                player.SetRotation(endRotation);
                if (model != nullptr)
                    model->SetRotation(endRotation);
            } else {
                player.SetRotation(savedRotation);
            }
            // On the bike the event motion is not cleared and no extra step is made.
            if (!player.OnBike()) {
                player.ClearEventMotion();
                if (model != nullptr) {
                    // Poses the model now, so the matrices match the position and rotation just
                    // set.
                    model->StepMotion(FrameStep(), name);
                    model->UpdateMatrices();
                }
            }
            if (demo == nullptr || demo->cameraStays == 0)
                scene.ReturnCameraToPlayer();
        } else if (demo != nullptr) {
            demo->nextPartPlayerPosition = savedPosition;
        }
    } else if (model != nullptr) {
        HoldLastFrame(*model);
        model->ResetMotionState();
    }
    // On this one stage the player's visibility is left as it is.
    if (scene.StageId() != kNoPlayerStage)
        player.SetVisible(true);
    player.SetNoGroundDrop(false);
    if (model != nullptr)
        model->SetTreeVisible(true);
    player.UpdateWeaponRackNodes();
    state = 5;
    return false;
}

bool MiniDemoPlayerElement::Draw()
{
    // Not in state 0, before the first Update, nor in 5, after End.
    if (state >= 1 && state <= 4)
        ShadowOn(true);
    return true;
}

// --- stage character or object ---

MiniDemoModelElement::MiniDemoModelElement(GcNode* head, MiniDemoScene& scene, std::unique_ptr<MiniDemoModel> own,
                                           MiniDemoActor* actor, Motion* sceneMotion, MotionDataNode* node,
                                           const char* nodeName)
    : MiniDemoElement(head, kMiniDemoModel, scene), node(node), ownModel(std::move(own)),
      model(ownModel != nullptr ? ownModel.get() : actor->ActorModel()), actor(actor)
{
    // Either an own model or an actor must be given, as model comes from one of them. It is read
    // from ownModel, so the class has to declare ownModel before model.
    motion = sceneMotion;
    SetName(nodeName);
    std::memcpy(fullName, name, sizeof fullName);
    const Placement place = ScenePlacement();
    // An own model is simply placed. An actor is taken over, and its position and rotation are
    // saved before it is moved so that End can restore them.
    if (actor == nullptr) {
        model->SetModelType(fullName);
        model->SetPosition(place.position);
        model->SetRotation(place.rotation);
    } else {
        actor->SetSceneBound(true);
        savedPosition = actor->Position();
        savedRotation = actor->Rotation();
        actor->SetPositionOnGround(place.position, 1);
        actor->SetRotation(place.rotation);
        const MiniDemo* demo = MiniDemo::Current();
        if (demo != nullptr && demo->placeAtStagePosition == 0 && demo->playerOffsetAtStart == 1) {
            // The offset is added to the saved position too: an actor at x 10 with an offset of 1
            // returns to 11.
            savedPosition.x += demo->playerOffset.x;
            savedPosition.y += demo->playerOffset.y;
            savedPosition.z += demo->playerOffset.z;
        }
        actor->SetNoGroundDrop(true);
    }
    model->StopSlots(1);
    BindFirstFrame(*model, sceneMotion, node, name);
    // This object's scene is shot from inside its bounds: culling would drop it.
    if (std::strncmp(fullName, "OBJ4309", 8) == 0)
        model->SetCulling(false);
}

MiniDemoModelElement::~MiniDemoModelElement()
{
    // End empties ownModel after its own Release, so the model is released once whichever way the
    // element goes. An actor's model is not touched.
    if (ownModel != nullptr)
        ownModel->Release();
}

void MiniDemoModelElement::SetShadowTexture(Model* receiver, const char* nodeName)
{
    // The flag also keeps Update from turning the shadow plane back on in state 0.
    textureShadow = 1;
    model->SetShadowPlane(false, 0.0f);
    model->SetShadowTexture(receiver, nodeName);
}

bool MiniDemoModelElement::Start(float time)
{
    startTime = time;
    state = 2;
    StartAt(*model, time, name);
    if (actor != nullptr)
        actor->ClearModelYOffset();
    return true;
}

void MiniDemoModelElement::SetOffset(float x, float y, float z) { model->SetPosition({x, y, z}); }
void MiniDemoModelElement::SetRotation(float x, float y, float z) { model->SetRotation({x, y, z}); }
float MiniDemoModelElement::GetTime() { return model->GetTime(); }
MiniDemoModel* MiniDemoModelElement::GetModel() { return model; }

bool MiniDemoModelElement::Update()
{
    switch (state) {
    case 0:
        state = 1;
        // An actor's shadow plane is not set here, and a texture shadow replaces the plane.
        if (actor == nullptr && textureShadow == 0)
            model->SetShadowPlane(true, EffectiveShadowHeight());
        model->StepMotion(0.0f, name);
        return true;
    case 2:
        EndTest(*model);
        // An own model has nobody else to step it, so that happens every frame; an actor's model
        // is stepped here only under warp.
        if (actor == nullptr) {
            model->StepMotion(FrameStep(), name);
        } else if (Warp() > 0) {
            model->StepMotion(FrameStep(), name);
            model->UpdateMatrices();
        }
        ApplySpeed(*model);
        if (textureShadow != 0)
            model->QueueShadowDraw();
        // Checked after the step and the shadow, so the finishing frame is still handled before
        // End runs.
        if (state == 3)
            return End();
        return true;
    case 4:
        if (paused == 0)
            state = 2;
        return true;
    case 3:
    case 5:
        return End();
    default:
        return true;
    }
}

bool MiniDemoModelElement::End()
{
    // The last frame is held only on a normal finish, not when the element is already in state 5.
    if (state == 3)
        HoldLastFrame(*model);
    state = 5;
    if (actor == nullptr) {
        // Release has to come before the reset that deletes the model. After that model no longer
        // points at a live object, which is why Draw tests ownModel first.
        ownModel->Release();
        ownModel.reset();
        return false;
    }
    // Undoes the constructor's hold on the actor, returning it to the saved position and rotation
    // before it is unbound from the scene.
    actor->SetNoGroundDrop(false);
    actor->SetPositionOnGround(savedPosition, 1);
    actor->SetRotation(savedRotation);
    actor->SetSceneBound(false);
    model->StopSlots(1);
    return false;
}

bool MiniDemoModelElement::Draw()
{
    // Actors are not drawn from here, and an own model is gone after End.
    if (actor != nullptr || ownModel == nullptr)
        return true;
    model->UpdateMatrices();
    model->Draw();
    // States 0, 1, 2 and 4 cast the texture shadow; a finished element does not.
    if (textureShadow != 0 && (state <= 2 || state == 4))
        model->AddToShadowList();
    return true;
}

// --- the stage model ---

MiniDemoStageElement::MiniDemoStageElement(GcNode* head, MiniDemoScene& scene, MiniDemoModel& stageModel,
                                           Motion* sceneMotion, MotionDataNode* node, const char* nodeName)
    : MiniDemoElement(head, kMiniDemoModel, scene), node(node), model(stageModel)
{
    motion = sceneMotion;
    SetName(nodeName);
    // The model belongs to the scene and is held by reference, so this element stops its slot at
    // the end but does not release it.
    model.StopSlots(1);
    BindFirstFrame(model, sceneMotion, node, name);
}

bool MiniDemoStageElement::Start(float time)
{
    startTime = time;
    state = 2;
    StartAt(model, time, name);
    return true;
}

float MiniDemoStageElement::GetTime() { return model.GetTime(); }
MiniDemoModel* MiniDemoStageElement::GetModel() { return &model; }

// Run after each step and at the end, so the stage's light is refreshed with the pose just set.
void MiniDemoStageElement::Relight()
{
    model.UpdateMatrices();
    model.RefreshStageLight();
}

bool MiniDemoStageElement::Update()
{
    switch (state) {
    case 0:
        state = 1;
        return true;
    case 2:
        EndTest(model);
        model.StepMotion(FrameStep(), name);
        ApplySpeed(model);
        Relight();
        // When the motion finishes in this frame, control falls through to stop the slot, set
        // state 5, relight once more and return false, all in one call.
        if (state != 3)
            return true;
        [[fallthrough]];
    case 3:
        model.StopSlots(1);
        state = 5;
        [[fallthrough]];
    case 5:
        Relight();
        return false;
    case 4:
        if (paused == 0)
            state = 2;
        return true;
    default:
        return true;
    }
}
