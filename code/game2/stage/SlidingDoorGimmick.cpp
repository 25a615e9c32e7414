/*
 * Finds the door leaves and lamps by name in the loaded stage model, then slides each pair of
 * leaves between closed and open. SetDoor starts a sound and records a target, and MoveDoors does
 * the motion on later updates, so the two meet in the Door records. The object registers itself as
 * the current stage doors when it is built and withdraws when it is destroyed.
 */
#include "game2/stage/SlidingDoorGimmick.h"

#include <cstdio>

#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr float kDoorEndSnap = 1.0e-4f;

// The lamps of door i, in the order of the doors.
constexpr const char* kDoorWhiteLamps[SlidingDoorGimmick::kDoors] = {
    "den_w08", "den_w02", "den_w06", "den_w07", "den_w05", "den_w10", "den_w09", "den_w03", "den_w04", "den_w01"};
constexpr const char* kDoorRedLamps[SlidingDoorGimmick::kDoors] = {
    "den_r08", "den_r02", "den_r06", "den_r07", "den_r05", "den_r10", "den_r09", "den_r03", "den_r04", "den_r01"};

Model* DoorStageModel()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr ? stage->StageModel() : nullptr;
}

Vec3 DoorTranslation(const ModelNode* node)
{
    return node != nullptr ? Vec3{node->translation[0], node->translation[1], node->translation[2]} : Vec3{};
}

void DoorPlace(ModelNode* node, const Vec3& at)
{
    if (node == nullptr)
        return;
    node->translation[0] = at.x;
    node->translation[1] = at.y;
    node->translation[2] = at.z;
    // The stored matrix no longer matches the new translation; clearing this marks it for the
    // UpdateMatrices call in MoveDoors.
    node->matrixCurrent = 0;
}

void DoorLamp(ModelNode* node, bool visible)
{
    if (node != nullptr)
        node->visible = visible ? 1 : 0;
}

} // namespace

SlidingDoorGimmick::SlidingDoorGimmick() { SetCurrentStageDoors(this); }

SlidingDoorGimmick::~SlidingDoorGimmick()
{
    // Another object may have registered since, and its entry must stay.
    if (CurrentStageDoors() == this)
        SetCurrentStageDoors(nullptr);
}

void SlidingDoorGimmick::Update()
{
    if (state == kSettingUp) {
        StageManagerLink* stage = DaRidiziVude::stageManager;
        if (stage == nullptr || stage->StateValue() != kLoadDone)
            return;
        FindDoors();
        state = kRunning;
        return;
    }
    MoveDoors();
}

void SlidingDoorGimmick::FindDoors()
{
    Model* model = DoorStageModel();
    if (model == nullptr)
        return;
    for (int32_t i = 0; i < kDoors; ++i) {
        Door& door = doors[i];
        char name[8];
        std::snprintf(name, sizeof name, "a_dr%02d", int(i));
        ModelNode* frame = model->FindNodeByName(name);
        ModelNode* children = frame != nullptr ? frame->firstChild : nullptr;
        // The leaf names are the same for each door, so the search starts at this frame's
        // children. A missing leaf stays null and is skipped by DoorPlace.
        door.left = children != nullptr ? ModelNode::FindByKey(children, PackNodeName("dr_L00"), true) : nullptr;
        door.right = children != nullptr ? ModelNode::FindByKey(children, PackNodeName("dr_R00"), true) : nullptr;
        // Taken before any leaf moves, since MoveDoors computes each place from these and so adds
        // up no error.
        door.leftRest = DoorTranslation(door.left);
        door.rightRest = DoorTranslation(door.right);
        door.whiteLamp = model->FindNodeByName(kDoorWhiteLamps[i]);
        door.redLamp = model->FindNodeByName(kDoorRedLamps[i]);
    }
}

void SlidingDoorGimmick::MoveDoors()
{
    const float step = kStepShare * float(GameFrame.frames);
    for (Door& door : doors) {
        door.open += door.target == 1 ? step : -step;
        // Fifty steps of 0.02 fall a rounding short of the ends: a door that close to an end is there.
        door.open = door.open < kDoorEndSnap ? 0.0f : door.open > 1.0f - kDoorEndSnap ? 1.0f : door.open;
        // At open 0.5 the left leaf stands 5 units below its rest z and the right leaf 5 above.
        DoorPlace(door.left, {door.leftRest.x, door.leftRest.y, door.leftRest.z - kLeafTravel * door.open});
        DoorPlace(door.right, {door.rightRest.x, door.rightRest.y, door.rightRest.z + kLeafTravel * door.open});
        // The exact comparison works because the snap above stores exactly 0 for a closed door.
        DoorLamp(door.whiteLamp, door.open == 0.0f);
        DoorLamp(door.redLamp, door.open != 0.0f);
    }
    if (Model* model = DoorStageModel())
        model->UpdateMatrices(nullptr, false);
}

void SlidingDoorGimmick::SetDoor(int32_t open, int32_t door)
{
    if (door < 0 || door >= kDoors)
        return;
    const int32_t sound = open != 0 ? kOpenSound : kCloseSound;
    const Vec3& at = doors[door].leftRest;
    // The test is by sound, not by door, so two doors opened together share one sound, heard at
    // the first.
    if (GameSoundSlots* sounds = GetGameSoundSlots(); sounds != nullptr && !sounds->IsPlayingId(sound))
        sounds->Play3D(sound, 0, at.x, at.y, at.z);
    doors[door].target = uint8_t(open != 0 ? 1 : 0);
}
