/*
 * Runs the motel room: its motions, the cat care and at most one menu. OpenMenu makes a menu, and
 * Update steps it, deletes it once it stops, then steps the care and last the camera, which looks
 * at what the other two left behind. Menus get pointers into the motions array owned here, and the
 * care is given this object as its host, so the destructor ends both before the motions are
 * released.
 */
#include "game2/menu/MotelRoomGimmick.h"

#include "game2/actor/Actor.h"
#include "game2/camera/GameCamera.h"
#include "game2/menu/CatCareWorld.h"
#include "game2/menu/RoomMotions.h"
#include "game2/menu/WmMenuManagerCat.h"
#include "game2/menu/WmMenuManagerMagazine.h"
#include "game2/menu/WmMenuManagerMotelCloset.h"
#include "game2/menu/WmMenuManagerMotelVideo.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/stage/StageModelFixups.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kMotelHudElementsClosed = 4;
// Three spots in a row, level with each other and 2.55 apart along z.
constexpr Vec3 kMotelPickupSpots[MotelRoomGimmick::kPickups] = {
    {-4.55f, 7.5f, -17.25f}, {-4.55f, 7.5f, -14.7f}, {-4.55f, 7.5f, -12.15f}};
constexpr Vec3 kMotelPickupTurn = {0.0f, 1.57f, 0.0f};

} // namespace

MotelRoomGimmick::MotelRoomGimmick()
{
    LoadRoomMotions(motions, kRoomMotions);
    care.SetHost(this);
    CurrentStageSpecialState = this;
}

MotelRoomGimmick::~MotelRoomGimmick()
{
    // Cleared only while it still points here, so a room that has taken the pointer over in the
    // meantime keeps it.
    if (CurrentStageSpecialState == this)
        CurrentStageSpecialState = nullptr;
    delete menu;
    menu = nullptr;
    care.Release();
    ReleaseRoomMotions(motions, kRoomMotions);
}

bool MotelRoomGimmick::Init()
{
    if (StageManagerLink* stage = DaRidiziVude::stageManager)
        SetupBreakablePieces(stage->StageModel(), kStageIndex, false);
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return true;
    for (const Vec3& spot : kMotelPickupSpots) {
        const int32_t entry =
            manager->AddStageCmnObj(kPickupObject, spot, kMotelPickupTurn, 1, "NULL", nullptr, -1, 0);
        // A negative entry has nothing to spawn; the other spots are still tried, and Init
        // succeeds either way.
        if (entry < 0)
            continue;
        // The cast gives null for a failed spawn as well as for an object that is no Actor, and
        // the scaling is skipped for both.
        if (auto* pickup = dynamic_cast<Actor*>(manager->SpawnCmnObjByIndex(entry)))
            pickup->SetScale(kPickupScale, kPickupScale, kPickupScale);
    }
    return true;
}

// Each menu reads its run of the room's motions.
static_assert(MotelRoomGimmick::kClosetMotions + WmMenuManagerMotelCloset::kMotions <= MotelRoomGimmick::kRoomMotions);
static_assert(MotelRoomGimmick::kMagazineMotions + WmMenuManagerMagazine::kMotions <= MotelRoomGimmick::kRoomMotions);
static_assert(MotelRoomGimmick::kVideoMotions + WmMenuManagerMotelVideo::kMotions <= MotelRoomGimmick::kRoomMotions);

// The caller owns the new menu. An unknown type gives null, which leaves the room without a menu.
WmMenuManager* MotelRoomGimmick::MakeMenu(int32_t type)
{
    switch (type) {
    case kCloset:
        return new WmMenuManagerMotelCloset(motions + kClosetMotions);
    case kMagazines:
        return new WmMenuManagerMagazine(motions + kMagazineMotions);
    case kVideo:
        return new WmMenuManagerMotelVideo(motions + kVideoMotions);
    case kCat:
        return new WmMenuManagerCat(care);
    default:
        return nullptr;
    }
}

void MotelRoomGimmick::OpenMenu(int32_t type)
{
    // A request made while a menu is open is dropped, not kept for later.
    if (menu != nullptr)
        return;
    // The first request for the cat sets the bit and plays the intro without a menu; the next one
    // finds the bit set and gets the cat's menu.
    if (type == kCat && !EventBits::Check(kCatIntroSeenBit)) {
        EventBits::Set(kCatIntroSeenBit);
        care.StartIntro();
        return;
    }
    menu = MakeMenu(type);
}

void MotelRoomGimmick::StepCamera()
{
    GameCamera& camera = GameCamera::Instance();
    if (camera.modeLocked != 0)
        return;
    const bool hold = care.HoldsCamera();
    if (hold || menu != nullptr) {
        // A menu's own camera motion plays on; the care's hold takes the camera whatever plays.
        if (camera.mode != kCameraFixed && (hold || !camera.IsCameraCutPlaying())) {
            // Eye and target are taken from the current view before the mode changes, so the
            // camera stops where it is instead of jumping.
            camera.SetFixedEye(camera.eye);
            camera.SetFixedTarget(camera.target);
            camera.SetMode(kCameraFixed, false);
        }
    } else if (!camera.IsCameraCutPlaying()) {
        // With no menu and no hold, a camera cut that still plays is left to finish before the
        // rail mode returns.
        camera.SetMode(kCameraRail, false);
    }
}

void MotelRoomGimmick::Update()
{
    // While input is not allowed the whole step is skipped: menu, care, camera and display all
    // keep their state, though DrawLate still draws them.
    if (!GetWmMenuWorld().InputAllowed())
        return;
    ActorManager* manager = ActorManager::Instance();
    if (StatusDisplayLink* hud = manager != nullptr ? manager->hud : nullptr) {
        for (int32_t element = 0; element < kMotelHudElementsClosed; ++element)
            hud->SetElementShown(element, 0);
    }
    if (menu != nullptr) {
        menu->Update();
        // Deleted in the frame it stops and before StepCamera, which reads a null menu as leave to
        // give the camera back.
        if (!menu->IsRunning()) {
            delete menu;
            menu = nullptr;
        }
    }
    care.Update(GameFrame.frames, GcPad::State().buttons[kGcPadConfirm].trigger != 0);
    StepCamera();
}

void MotelRoomGimmick::DrawLate()
{
    if (menu != nullptr)
        menu->QueueDraw();
    care.Draw();
}

void InstallMotelRoom()
{
    // The care's world is installed before the maker, so it is in place before this maker can
    // build a room.
    SetCatCareWorld(&CatCareWorldOfPlay());
    SetStageGimmickMaker(MotelRoomGimmick::kStageIndex, []() -> StageObject* { return new MotelRoomGimmick(); });
}
