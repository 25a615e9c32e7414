/*
 * Drives the game camera, the effects spawned from the scene motion's tracks, and the player's
 * bike or a model used in its place. Each element is a state machine stepped by Update: 0 sets up,
 * 1 waits, 2 plays, 4 is paused, 3 ends and 5 is done, and a false return means the element is
 * finished with. With hold set, a camera or effect that runs out sets finished but stays in state
 * 2. The constructors save the field of view and the bike's placement; End puts them back, except
 * for a camera held at its end.
 */
#include "game2/demo/MiniDemoStageElements.h"

#include <cmath>
#include <cstring>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

bool PlacedAtStage()
{
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr && demo->placeAtStagePosition != 0;
}

bool DemoEndRequested()
{
    const MiniDemo* demo = MiniDemo::Current();
    return demo != nullptr && demo->endRequested != 0;
}

bool LastPart() { return MiniDemo::IsLastPart(); }

} // namespace

// --- camera ---

MiniDemoCameraElement::MiniDemoCameraElement(GcNode* head, MiniDemoScene& scene, Motion* sceneMotion,
                                             int32_t returnMode, uint8_t holdAtEnd)
    : MiniDemoElement(head, kMiniDemoCamera, scene), returnMode(returnMode), holdAtEnd(holdAtEnd)
{
    motion = sceneMotion;
    SetName("CAMERA1_");
    MiniDemoCamera* camera = scene.Camera();
    const Placement place = ScenePlacement();
    // The gate opens before the test for a missing camera, so it happens even when there is no
    // camera to drive.
    if (MiniDemoPlayer* player = scene.Player())
        player->SetCameraMotionGate(1);
    if (camera == nullptr)
        return;
    camera->SetMotionPlacement(place.rotation.y, place.position);
    camera->SetDemoCamera(true);
    // Read before the scene's motion is played, so that End restores the value the game had before
    // the demo.
    savedFieldOfView = camera->FieldOfView();
    const MiniDemo* demo = MiniDemo::Current();
    camera->PlayMotion(sceneMotion, PlacedAtStage(), demo != nullptr && demo->startPositionIndex == -1);
    // One update with the motion running puts the camera at its opening view; the pause then holds
    // it there until Start lifts it.
    camera->EnterMotionMode();
    camera->Update();
    camera->SetMotionPaused(true);
}

MiniDemoCameraElement::~MiniDemoCameraElement()
{
    // With -1 the camera stays in whatever mode it has when the element goes.
    if (returnMode == -1)
        return;
    if (MiniDemoCamera* camera = scene.Camera())
        camera->ReturnToMode(returnMode);
}

bool MiniDemoCameraElement::Start(float)
{
    state = 2;
    if (MiniDemoCamera* camera = scene.Camera()) {
        modeAtStart = camera->Mode();
        camera->SetMotionPaused(false);
    }
    return true;
}

void MiniDemoCameraElement::SetOffset(float x, float y, float z)
{
    if (MiniDemoCamera* camera = scene.Camera())
        camera->SetPlacementTranslation({x, y, z});
}

void MiniDemoCameraElement::SetRotation(float, float y, float)
{
    if (MiniDemoCamera* camera = scene.Camera())
        camera->SetPlacementYaw(y);
}

float MiniDemoCameraElement::GetTime()
{
    MiniDemoCamera* camera = scene.Camera();
    return camera != nullptr ? camera->MotionTime() : 0.0f;
}

bool MiniDemoCameraElement::Update()
{
    MiniDemoCamera* camera = scene.Camera();
    if (camera == nullptr) {
        // Without a game camera there is nothing to play: the element finishes at once.
        finished = 1;
        if (state == 0)
            state = 1;
        else if (state == 2 && hold == 0)
            state = 3;
        // State 3 set just above ends the element in the same call, so without a camera or a hold
        // it goes on the first update after Start.
        if (state == 3 || state == 5)
            return End();
        return true;
    }
    camera->CopyEyeToStage();
    switch (state) {
    case 0:
        state = 1;
        return true;
    case 1:
        // Repeated on every update of the wait, so the camera comes back to the motion mode if
        // something else changed it before Start.
        camera->EnterMotionMode();
        return true;
    case 2:
        if (PlacedAtStage())
            camera->SetMotionCollision(false);
        // Once the end of the demo is requested the mode is no longer forced, or a mode change
        // made for that end would be undone here on the next frame.
        if (!DemoEndRequested())
            camera->EnterMotionMode();
        if (!camera->IsCutPlaying()) {
            if (hold == 0)
                state = 3;
            finished = 1;
        }
        // The state is tested again because the lines above may just have set 3; a pause must not
        // overwrite an end.
        if (paused != 0 && state == 2) {
            state = 4;
            camera->SetMotionPaused(true);
        }
        if (state == 3)
            return End();
        return true;
    case 4:
        if (paused == 0) {
            state = 2;
            camera->SetMotionPaused(false);
        }
        return true;
    case 3:
    case 5:
        return End();
    default:
        return true;
    }
}

bool MiniDemoCameraElement::End()
{
    MiniDemoCamera* camera = scene.Camera();
    MiniDemoPlayer* player = scene.Player();
    const MiniDemo* demo = MiniDemo::Current();
    // Placing the player and handing the camera back happen once, on the first call in state 3. A
    // call in state 5 skips them and at most turns the demo camera off.
    if (state == 3 && !ended) {
        ended = true;
        const bool freeze = demo != nullptr && demo->freezeAtEnd != 0;
        auto returnCamera = [&] {
            if (holdAtEnd == 0 && LastPart())
                scene.ReturnCameraToPlayer();
        };
        // The order matters: the position is set first because the facing angle is worked out from
        // where the player then stands, and an explicit rotation comes last so that it wins over
        // the facing.
        if (!freeze && player != nullptr) {
            if (endPositionSet != 0) {
                player->SetPositionOnGround(endPosition, 1);
                returnCamera();
            }
            if (endTargetSet != 0) {
                const Vec3 at = player->Position();
                // Yaw 0 looks along +z, hence x before z: a target 10 units away along +x gives
                // atan2(10, 0), a quarter turn, and one along +z gives 0.
                player->SetRotation({0.0f, std::atan2(endTarget.x - at.x, endTarget.z - at.z), 0.0f});
                returnCamera();
            }
            if (endRotationSet != 0) {
                player->SetRotation(endRotation);
                returnCamera();
            }
        }
        // Between parts only the field of view is restored here: the gate stays open and the
        // motion is not stopped. A held camera keeps its view and its motion, and just the gate
        // closes.
        if (holdAtEnd == 0) {
            if (LastPart()) {
                if (player != nullptr)
                    player->SetCameraMotionGate(0);
                if (camera != nullptr)
                    camera->StopMotion();
                scene.ReturnCameraToPlayer();
            }
            if (camera != nullptr)
                camera->RestorePerspective(savedFieldOfView);
        } else if (player != nullptr) {
            player->SetCameraMotionGate(0);
        }
    }
    state = 5;
    if (holdAtEnd == 0 && camera != nullptr)
        camera->SetDemoCamera(false);
    return false;
}

// --- effect ---

MiniDemoEffectElement::MiniDemoEffectElement(GcNode* head, MiniDemoScene& scene, Motion* sceneMotion,
                                             RslTable* effectTable)
    : MiniDemoElement(head, kMiniDemoEffect, scene), effectTable(effectTable)
{
    motion = sceneMotion;
    SetName("EFFECT");
}

MiniDemoEffectElement::~MiniDemoEffectElement() { EndEntries(); }

// Compares at most eight characters, so a longer key matches on its first eight. When two entries
// share a name, the first is found.
MiniDemoEffectElement::Entry* MiniDemoEffectElement::FindEntry(const char* key)
{
    for (int32_t i = 0; i < entryCount; ++i) {
        if (std::strncmp(entries[i].name, key, 8) == 0)
            return &entries[i];
    }
    return nullptr;
}

void MiniDemoEffectElement::LoadEntries()
{
    animation.reset(motion != nullptr ? scene.CreateEffectTrack(motion) : nullptr);
    // Without a track the element never reaches state 1: it goes straight to 3 and leaves over the
    // next two updates.
    if (animation == nullptr) {
        state = 3;
        return;
    }
    entryCount = animation->ChildCount() > 0 ? animation->ChildCount() : 0;
    entries.reset(new Entry[size_t(entryCount)]);
    for (int32_t i = 0; i < entryCount; ++i) {
        Entry& entry = entries[i];
        // A name of eight characters is copied without a terminator, so the %s below relies on the
        // entry already holding a zero after it. The file name then takes 8 + 4 characters and a
        // zero, 13 of the 16 bytes.
        std::strncpy(entry.name, animation->ChildName(i), 8);
        if (effectTable == nullptr)
            continue;
        char file[16] = {};
        std::snprintf(file, sizeof file, "%s.RSL", entry.name);
        const int32_t index = effectTable->IndexOfItem(file);
        // A child without a file in the table keeps its entry and is still spawned, just without a
        // resource list of its own.
        if (index < 0)
            continue;
        // An effect resource is a named-resource table whose first entry, when a sub-table, is the effect.
        RslTable* table = RslTable::Open(effectTable->GetItemData(index), effectTable->GetItemSize(index));
        if (table != nullptr)
            entry.resource = table->GetTable(0);
    }
    state = 1;
    animation->Start(startTime);
}

void MiniDemoEffectElement::StepEntries()
{
    const MiniDemo* demo = MiniDemo::Current();
    const Placement place = ScenePlacement();
    // In this case the channels are used as they stand in the track; otherwise they are turned by
    // the scene's yaw and moved to its position.
    const bool asRead = demo != nullptr && demo->placeAtStagePosition != 0 && demo->startPositionIndex == -1;
    const float s = std::sin(place.rotation.y);
    const float c = std::cos(place.rotation.y);
    for (int32_t i = 0; i < entryCount; ++i) {
        Entry& entry = entries[i];
        float on = 0.0f;
        // Channel 9 is the child's switch, and a missing channel counts as off. Going from off to
        // on spawns the effect, going back kills it, and a later on spawns it again.
        if (animation->Channel(i, 9, &on) && on != 0.0f) {
            for (int32_t channel = 0; channel < 9; ++channel)
                animation->Channel(i, channel, &entry.channels[channel]);
            if (!asRead) {
                // Two passes turn channels 0 to 2 (translation) and 3 to 5 (rotation) about the y
                // axis; the scale in 6 to 8 is left alone. With a yaw of a quarter turn, s = 1 and
                // c = 0, so x = 0, z = 10 becomes x = 10, z = 0.
                for (int32_t at = 0; at < 6; at += 3) {
                    const float x = entry.channels[at];
                    const float z = entry.channels[at + 2];
                    entry.channels[at] = x * c + z * s;
                    entry.channels[at + 2] = -x * s + z * c;
                }
                // Only the translation gets the scene position, and after the turn, so that the
                // yaw pivots about the scene's origin.
                entry.channels[0] += place.position.x;
                entry.channels[1] += place.position.y;
                entry.channels[2] += place.position.z;
            }
            // Placed before the spawn below, so a new effect already has this frame's placement to
            // read.
            animation->Place(i, entry.channels);
            if (entry.started == 0) {
                Model* follow = nullptr;
                if (MiniDemo* current = MiniDemo::Current()) {
                    if (MiniDemoElement* element = current->FindModelElement("OBJ1020"))
                        follow = element->GetModel() != nullptr ? element->GetModel()->GetModel() : nullptr;
                }
                // The player's weapon is the fallback both when the scene has no such element and
                // when that element has no model. follow can still be null without a player.
                if (follow == nullptr && scene.Player() != nullptr)
                    follow = scene.Player()->WeaponModel();
                animation->Spawn(i, follow, entry.resource);
                entry.started = 1;
            }
        } else if (entry.started != 0) {
            animation->Kill(i);
            entry.started = 0;
        }
    }
}

// May run more than once: the destructor calls it too, and after state 5 there is neither a track
// nor an entry left for it to touch.
void MiniDemoEffectElement::EndEntries()
{
    if (animation != nullptr)
        animation->KillAll();
    for (int32_t i = 0; i < entryCount; ++i)
        entries[i].started = 0;
}

bool MiniDemoEffectElement::Update()
{
    switch (state) {
    case 0:
        LoadEntries();
        return true;
    case 2:
        animation->Advance(FrameStep());
        // Ended effects are forgotten after the track has advanced and before StepEntries decides
        // on this frame's spawns.
        animation->UpdateSpawns();
        StepEntries();
        if (animation->Ended()) {
            if (hold == 0)
                state = 3;
            finished = 1;
        }
        if (paused != 0 && state == 2)
            state = 4;
        return true;
    case 4:
        if (paused == 0)
            state = 2;
        return true;
    case 3:
        // The effects are killed one update before the track is freed, while it still exists to
        // take the call.
        EndEntries();
        state = 5;
        return true;
    case 5:
        animation.reset();
        entries.reset();
        entryCount = 0;
        return false;
    default:
        return true;
    }
}

// --- bike ---

MiniDemoBikeElement::MiniDemoBikeElement(GcNode* head, MiniDemoScene& scene, Motion* sceneMotion,
                                         MotionDataNode* node, const char* nodeName, std::unique_ptr<MiniDemoModel> own)
    : MiniDemoElement(head, kMiniDemoBike, scene), node(node)
{
    motion = sceneMotion;
    SetName(nodeName);
    // When the player's bike exists, model stays null and own is not kept; GetModel and Update
    // take a null model to mean the player's bike.
    if (MiniDemoBike* bike = scene.Bike()) {
        savedBikePosition = bike->Position();
        savedBikeRotation = bike->Rotation();
        bike->PlayMotion(sceneMotion, false, 0, name);
        if (MiniDemoModel* bikeModel = bike->BikeModel()) {
            bikeModel->ResetMotionState();
            bikeModel->SetTreeVisible(true);
        }
        return;
    }
    model = std::move(own);
}

MiniDemoBikeElement::~MiniDemoBikeElement()
{
    // End resets model after releasing it, so a model that has gone through End is not released a
    // second time here.
    if (model != nullptr)
        model->Release();
}

MiniDemoModel* MiniDemoBikeElement::GetModel()
{
    if (model != nullptr)
        return model.get();
    MiniDemoBike* bike = scene.Bike();
    return bike != nullptr ? bike->BikeModel() : nullptr;
}

float MiniDemoBikeElement::GetTime()
{
    MiniDemoModel* own = GetModel();
    return own != nullptr ? own->GetTime() : 0.0f;
}

bool MiniDemoBikeElement::Start(float)
{
    const Placement place = ScenePlacement();
    MiniDemoBike* bike = scene.Bike();
    if (bike != nullptr) {
        if (PlacedAtStage())
            bike->SetCollision(false);
        bike->SetPosition(place.position);
        bike->SetRotation(place.rotation);
        // Frame 1 becomes time 200 (frame x 200), the same start that the element's own model gets
        // below. The null name plays every track, where the constructor asked for the named one.
        bike->PlayMotion(motion, false, 1, nullptr);
    } else if (model != nullptr) {
        model->SetPosition(place.position);
        model->SetRotation(place.rotation);
        model->StopSlots(1);
        model->BindMotion(motion, node);
        model->SetSlotWeights(1.0f, 0.0f, 0.0f);
        // The bike's own model always starts one frame in, whatever time the scene starts at.
        model->SetFrame(200.0f);
        model->SetLoop(false);
        // A step of 0 only re-evaluates the pose, so the model takes on the one at time 200 before
        // it is next drawn.
        model->StepMotion(0.0f, name);
    }
    state = 2;
    return true;
}

void MiniDemoBikeElement::SetOffset(float x, float y, float z)
{
    // Offsets move the player's bike; a bike of the element's own stays where the scene put it.
    if (MiniDemoBike* bike = scene.Bike())
        bike->SetPosition({x, y, z});
}

void MiniDemoBikeElement::SetRotation(float x, float y, float z)
{
    if (MiniDemoBike* bike = scene.Bike())
        bike->SetRotation({x, y, z});
}

bool MiniDemoBikeElement::Update()
{
    MiniDemoModel* played = GetModel();
    switch (state) {
    case 0:
        state = 1;
        return true;
    case 2:
        if (played == nullptr)
            return true;
        // The player's bike gets a shadow plane on each playing update and its motion is not
        // stepped here; the element's own model has its pose evaluated in the other branch.
        if (model == nullptr) {
            played->SetShadowPlane(true, EffectiveShadowHeight());
            ApplySpeed(*played);
            EndTest(*played);
            if (state == 3)
                played->ResetMotionState();
        } else {
            EndTest(*played);
            played->StepMotion(0.0f, name);
            ApplySpeed(*played);
        }
        // The time is read before the motion state is reset, so that state 4 can set the frame
        // back to it on resume.
        if (state == 4) {
            pausedTime = played->GetTime();
            played->ResetMotionState();
        }
        return true;
    case 4:
        if (paused == 0) {
            state = 2;
            if (played != nullptr)
                played->SetFrame(pausedTime);
        }
        return true;
    case 3:
    case 5:
        return End();
    default:
        return true;
    }
}

bool MiniDemoBikeElement::End()
{
    state = 5;
    if (MiniDemoBike* bike = scene.Bike()) {
        if (MiniDemoModel* bikeModel = bike->BikeModel())
            bikeModel->SetTreeVisible(true);
        // Undoes the collision switch made by Start for a demo placed at the stage position.
        // ReturnToRide comes last, once the bike stands where it was before the scene.
        bike->SetCollision(true);
        bike->SetPosition(savedBikePosition);
        bike->SetRotation(savedBikeRotation);
        bike->ReturnToRide();
    } else if (model != nullptr) {
        model->Release();
        model.reset();
    }
    return false;
}

bool MiniDemoBikeElement::Draw()
{
    // Only the element's own model is drawn here, and not in state 0 or once the end has begun (3
    // and 5). The player's bike is left to others to draw.
    if (model != nullptr && (state == 1 || state == 2 || state == 4)) {
        model->UpdateMatrices();
        model->Draw();
    }
    return true;
}
