/*
 * Carries out the timed side mission's requests on the running game by forwarding each to the
 * service that does the work. Calls go through the SideMissionWorld pointer that
 * GetSideMissionWorld dereferences, which leads to one static backend unless another world is
 * installed. That backend owns three models, six motions and their names, plus a note of which
 * creature model hangs in the player's hand. The player, display and stage are looked up again on
 * each call, and a missing one turns the call into a no-op or a neutral answer. LoadAssets must
 * succeed before markers, mission motions or hanging creatures show anything, and ReleaseAssets
 * undoes it.
 */
#include "game2/jobmission/SideMissionWorld.h"

#include <cstdio>
#include <cstring>

#include "game2/actor/ActorParts.h"
#include "game2/enemy/simple/WildCreature.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/sound/StageMusic.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageReady.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/util/Deleters.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"

// Measures the name with a bound of 32, so an unterminated name is not read past that. The copy
// takes length + 1 bytes and fits because length is at most 31; the cut at length - 4 then drops
// the extension, whatever its characters are. For example, "walk.mot" has length 8 and gives
// "walk", while a name of exactly four characters gives an empty one and still counts as good.
bool SideMissionMotionName(const char* itemName, char (&out)[32])
{
    out[0] = '\0';
    if (itemName == nullptr)
        return false;
    const size_t length = strnlen(itemName, sizeof out);
    if (length < 4 || length >= sizeof out)
        return false;
    std::memcpy(out, itemName, length + 1);
    out[length - 4] = '\0';
    return true;
}

namespace side_mission_world {

constexpr int32_t kModelCount = 3;
constexpr int32_t kMotionCount = 6;
constexpr int32_t kModelSlots = 3;
constexpr int32_t kActionRecord = 19;
constexpr int32_t kStageMusic = 162;
constexpr int32_t kMusicRampTime = 12000; // 120 frames
constexpr float kMotionBlend = 0.2f;
constexpr float kFadeRate = 1.0f / 60.0f;

// Null when there is no actor manager, no player, or an actor in the player slot that is not a
// Player. Callers ask on every use instead of keeping the pointer, so a player replaced between
// calls is picked up.
Player* MissionPlayer()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<Player*>(manager->player) : nullptr;
}

ScreenStatus* MissionHud()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? dynamic_cast<ScreenStatus*>(manager->hud) : nullptr;
}

bool PadRecordPressed(int32_t record)
{
    return GcPad::State().buttons[record].trigger != 0;
}

// The backend over the stage list, the actor manager, the real player and display, the sound slots and the
// progress record. The models and motions are the ones it owns; everything else is looked up afresh.
class PlaySideMissionWorld final : public SideMissionWorld {
public:
    bool LoadAssets() override
    {
        // Loading again starts from nothing, so models and motions of an earlier load are not lost
        // when their pointers are overwritten.
        ReleaseAssets();
        StageManager* stage = StageManager::Instance();
        RslTable* list = stage != nullptr ? stage->FindResourceEntry("SideMission") : nullptr;
        if (list == nullptr)
            return Refuse("the stage list holds no \"SideMission\" list");
        // Counted before an item is taken, so the loops below ask only for positions the list
        // holds. Extra items are ignored.
        if (ActorResourceItem::Count(list, "MODEL") < kModelCount || ActorResourceItem::Count(list, "MOTION") < kMotionCount)
            return Refuse("\"SideMission\" needs three MODEL and six MOTION items");
        // The order of the list decides the role: MODEL item 0 is the back model, 1 the hand model
        // and 2 the spot marker.
        Model** models[kModelCount] = {&backModel, &handModel, &markerModel};
        for (int32_t i = 0; i < kModelCount; ++i) {
            *models[i] = ActorResourceItem::Of(list, "MODEL", i).MakeModel(kModelSlots);
            if (*models[i] == nullptr)
                return Refuse("a MODEL item is not a model");
        }
        for (int32_t i = 0; i < kMotionCount; ++i) {
            // Item i becomes mission motion i, the number PlayPlayerMotion takes, so the order in
            // the list matters here too.
            const ActorResourceItem item = ActorResourceItem::Of(list, "MOTION", i);
            if (!SideMissionMotionName(item.name, motionNames[i]))
                return Refuse("a MOTION item's name is not 4 to 31 characters long");
            motions[i] = Motion::Create(static_cast<uint8_t*>(item.data), item.size, motionNames[i], true);
            if (motions[i] == nullptr)
                return Refuse("a MOTION item is not a motion");
        }
        // The node belongs to the hand model, so this pointer is good only as long as that model
        // is. If the model has no such node, loading still succeeds and HoldCreature merely hangs
        // nothing.
        trash = handModel->FindNodeByName("Trash");
        // A missing player does not fail the load. ReattachHand can hang the hand model later, but
        // nothing else here hangs the back model.
        if (Player* player = MissionPlayer()) {
            player->AttachModelToNode(backModel, "SpineB");
            player->AttachModelToNode(handModel, "WPN_R");
        }
        return true;
    }
    void ReattachHand() override
    {
        if (Player* player = MissionPlayer(); player != nullptr && handModel != nullptr)
            player->AttachModelToNode(handModel, "WPN_R");
    }
    void ReleaseAssets() override
    {
        // Must come first: the creature's model hangs on a node of the hand model, which is
        // released below. Afterwards there would be no node left to detach it from.
        Unhang();
        trash = nullptr;
        // A release detaches the model from the node it hangs on (a player that went first already let go).
        const bool handHung = handModel != nullptr && handModel->attachedTo != nullptr;
        for (Model** model : {&backModel, &handModel, &markerModel}) {
            if (*model != nullptr)
                Model::Release(*model);
            *model = nullptr;
        }
        // The blade goes back only when the hand model really hung somewhere, and only after that
        // model is off the hand. That is why handHung is read before the loop clears the pointer.
        if (Player* player = MissionPlayer(); player != nullptr && handHung)
            player->AttachEquipmentToHand(0);
        // The pointers are cleared at once although the motions go later, so PlayPlayerMotion
        // cannot start one that is already on its way out.
        for (Motion*& motion : motions) {
            ReleaseMotionLater(motion);
            motion = nullptr;
        }
    }
    void DrawSpotMarker(const Vec3& at) override
    {
        if (markerModel == nullptr)
            return;
        markerModel->SetPosition(at.x, at.y, at.z);
        markerModel->UpdateMatrices(nullptr, true);
        markerModel->Draw(false, false, nullptr);
    }

    // Without an actor manager the answer is -1, the same as for a full table, so a caller has one
    // failure to check.
    int32_t AddCommonObject(int32_t variant, int32_t objectClass, const Vec3& at, const Vec3& rotation) override
    {
        ActorManager* manager = ActorManager::Instance();
        return manager != nullptr ? manager->AddCmnObj(variant, objectClass, 1, at, rotation, 1, 0) : -1;
    }
    // Accepts the -1 of a failed AddCommonObject and answers null, so stored entries can be passed
    // in unchecked.
    ManagedActor* CommonObjectActor(int32_t entry) override
    {
        ActorManager* manager = ActorManager::Instance();
        return manager != nullptr && entry >= 0 ? manager->GetCmnObjActor(entry) : nullptr;
    }
    bool StageReady() override { return IsCurrentStageReady(); }
    // Falls back to normal speed without a manager, so timers scaled by it go on running.
    float TimeScale() override
    {
        const ActorManager* manager = ActorManager::Instance();
        return manager != nullptr ? manager->GetGameTimeScale() : 1.0f;
    }
    void SpawnCreature(WildCreature& creature, int32_t kind) override { creature.Spawn(kind); }
    bool CreatureStrikes(WildCreature& creature) override { return creature.CheckBite(); }
    // Changes the state first, then frees the node from whatever hung there, since hanging
    // remembers a single model. A creature without a model, or a hand model without the node,
    // leaves the creature held but not shown in the hand.
    void HoldCreature(WildCreature& creature) override
    {
        creature.SetState(WildCreature::kHeld);
        Unhang();
        if (trash != nullptr && creature.model != nullptr) {
            ModelNode::AttachModel(trash, creature.model);
            hanging = creature.model;
        }
    }
    // Takes the model off the hand only if it is this creature's, so dropping one creature leaves
    // another that is being held in place.
    void DropCreature(WildCreature& creature) override
    {
        if (hanging == creature.model)
            Unhang();
        creature.active = 0;
    }
    // Takes the creature off the node before freezing it, with the same check as in DropCreature.
    // Unlike a dropped creature, this one keeps its active flag as it was.
    void ResetCreature(WildCreature& creature) override
    {
        if (hanging == creature.model)
            Unhang();
        creature.SetState(WildCreature::kFrozen);
    }

    Vec3 PlayerPosition() override
    {
        const Player* player = MissionPlayer();
        return player != nullptr ? player->position : Vec3{};
    }
    float PlayerYaw() override
    {
        const Player* player = MissionPlayer();
        return player != nullptr ? player->rotation.y : 0.0f;
    }
    void SetPlayerYaw(float yaw) override
    {
        if (Player* player = MissionPlayer())
            player->SetYaw(yaw);
    }
    // Ignores a number outside 0..5 and a motion that is not loaded. Both ways of playing blend in
    // over kMotionBlend and differ only in the player call used.
    void PlayPlayerMotion(int32_t motion, bool byName) override
    {
        Player* player = MissionPlayer();
        if (player == nullptr || motion < 0 || motion >= kMotionCount || motions[motion] == nullptr)
            return;
        if (byName)
            player->PlayMotionByName(motions[motion], motionNames[motion], false, 0, kMotionBlend);
        else
            player->PlayEventMotion(motions[motion], false, 0, false, kMotionBlend);
    }
    // Counts as ended when there is no player, so a step waiting for the motion to finish does not
    // hang.
    bool PlayerMotionEnded() override
    {
        Player* player = MissionPlayer();
        return player == nullptr || !player->IsMotionPlaying();
    }
    float PlayerMotionFrame() override
    {
        const Player* player = MissionPlayer();
        return player != nullptr && player->model != nullptr ? player->model->GetMotionFrame(0) : 0.0f;
    }
    void ClearPlayerEventMotion() override
    {
        if (Player* player = MissionPlayer())
            player->ClearEventMotion(false);
    }
    void SetPlayerControl(bool on) override
    {
        if (Player* player = MissionPlayer())
            player->controlOn = on ? 1 : 0;
    }
    void SetAltStance(bool on) override
    {
        if (Player* player = MissionPlayer())
            player->SetAltStance(on);
    }
    void SetLookAt(const Vec3* target) override
    {
        if (Player* player = MissionPlayer())
            GetPlayerThinkParts().SetHeadLook(*player, target);
    }
    void AddMoney(int32_t amount) override
    {
        if (Player* player = MissionPlayer())
            player->AddMoney(amount);
    }
    int32_t Money() override
    {
        const Player* player = MissionPlayer();
        return player != nullptr ? player->money : 0;
    }
    void StopBladeHum() override
    {
        if (Player* player = MissionPlayer())
            player->StopBladeHum(0);
    }

    bool ActionPressed() override { return PadRecordPressed(kActionRecord); }
    // Reads the same pad record as ActionPressed, so one press answers both within a tick. A
    // caller that should react once must choose by its own state which of the two it asks.
    bool ConfirmPressed() override { return PadRecordPressed(kActionRecord); }
    // Two direction codes are looked at, and one that differs from kCodeNone is enough.
    bool FlickMade() override
    {
        const PadInput* input = ActorManager::GamePadInput();
        return input != nullptr &&
               (input->directionCode[0] != PadInput::kCodeNone || input->directionCode[1] != PadInput::kCodeNone);
    }

    void OpenGuide(int32_t layout) override
    {
        // Opened once: asking again while the label shows would start its animation over every frame.
        if (ScreenStatus* hud = MissionHud(); hud != nullptr && !hud->IsGuideLabelActive(layout))
            hud->SetButtonGuideLayout(layout);
    }
    void CloseGuide(int32_t layout) override
    {
        if (ScreenStatus* hud = MissionHud())
            hud->CloseButtonGuide(layout);
    }
    void HideGuide() override
    {
        if (ScreenStatus* hud = MissionHud())
            hud->SetButtonGuideShown(false);
    }
    void ShowAllElements() override
    {
        if (ScreenStatus* hud = MissionHud())
            hud->SetAllElementsShown(1, ScreenStatus::kNoneExcepted);
    }
    void ClearNotices() override
    {
        if (ScreenStatus* hud = MissionHud())
            hud->ClearNotices();
    }
    void StartResult(int32_t kind) override
    {
        if (ScreenStatus* hud = MissionHud())
            hud->StartMissionResult(0, -1, -1, -1, 0, kind, -1, -1);
    }
    // Ends the banner only while one is running, so it can be called whether or not a result was
    // started.
    void EndResult() override
    {
        if (ScreenStatus* hud = MissionHud(); hud != nullptr && hud->IsMissionResultRunning())
            hud->EndMissionResult();
    }

    uint32_t PlaySound(int32_t sound, int32_t category) override { return PlayGameSound(sound, category); }
    void StopSound(uint32_t handle) override { StopGameSound(handle); }
    bool SoundPlaying(uint32_t handle) override { return IsGameSoundPlaying(handle); }
    void StopStageMusic() override { StopStageBgm(0); }
    void RestartStageMusic() override
    {
        PlayStageBgm(kStageMusic);
        RequestBgmVolume(kMusicRampTime, 1.0f);
    }

    bool EventBit(int32_t n) override { return EventBits::Check(n); }
    void SetEventBit(int32_t n, bool on) override
    {
        if (on)
            EventBits::Set(n);
        else
            EventBits::Clear(n);
    }
    int32_t BestTotal() override { return ProgressOptions::BestSideMissionTotal(); }
    void OfferBestTotal(int32_t total) override { ProgressOptions::OfferBestSideMissionTotal(total); }
    // At 1/60 a frame a full fade takes about 60 frames. Without a black plane nothing happens.
    void StartFadeOut() override
    {
        if (BlackPlane* plane = GameBlackPlane())
            plane->StartAtRate(1, kFadeRate);
    }

private:
    // Gives back whatever was built before the failure, then returns false so that LoadAssets can
    // leave with a single statement. A bad fourth motion, for example, also releases the three
    // models and the three motions before it.
    bool Refuse(const char* why)
    {
        std::fprintf(stderr, "side mission: %s; the mission ends at once\n", why);
        ReleaseAssets();
        return false;
    }
    // Needs trash to be still valid when something hangs. With nothing hanging it does nothing, so
    // it may be called at any time.
    void Unhang()
    {
        if (hanging != nullptr && trash != nullptr)
            ModelNode::DetachModel(trash);
        hanging = nullptr;
    }

    Model* backModel = nullptr;
    Model* handModel = nullptr;
    Model* markerModel = nullptr;
    ModelNode* trash = nullptr;
    // The creature model now on the trash node, or null. It is borrowed: the creature keeps it,
    // and it is used here only for comparing and detaching.
    Model* hanging = nullptr;
    Motion* motions[kMotionCount] = {};
    char motionNames[kMotionCount][32] = {};
};

PlaySideMissionWorld g_playSideMissionWorld;
// Both the start value and SetSideMissionWorld leave this non-null, which is why
// GetSideMissionWorld dereferences it without a test.
SideMissionWorld* g_sideMissionWorld = &g_playSideMissionWorld;

} // namespace side_mission_world

using namespace side_mission_world;

SideMissionWorld& GetSideMissionWorld()
{
    return *g_sideMissionWorld;
}

// Keeps the pointer without taking ownership, so the installed world must outlive its use. A
// mission binds its world by reference when it is built, so a change made here does not reach a
// mission that already exists.
void SetSideMissionWorld(SideMissionWorld* world)
{
    g_sideMissionWorld = world != nullptr ? world : &g_playSideMissionWorld;
}
