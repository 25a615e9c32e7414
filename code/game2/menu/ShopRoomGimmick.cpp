/*
 * Runs a visit to the shop counter as a chain of per-frame steps. StartTalk arms the stepper and
 * the talk point; Update then advances the greeting, the stepper and the visit in that order, and
 * afterwards acts on the stepper's requests to make or delete the menu. StepVisit puts in the next
 * handler when the current one has reported its step done, and a handler that is not null is what
 * marks a running visit. InstallTownCounters registers this room with the stage's gimmick factory.
 */
#include "game2/menu/ShopRoomGimmick.h"

#include "game2/camera/GameCamera.h"
#include "game2/menu/CounterWorld.h"
#include "game2/menu/GymGimmick.h"
#include "game2/menu/MotelScreenWorld.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/RoomKeeperLook.h"
#include "game2/menu/RoomMotions.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/menu/WmMenuManagerShopAREA51.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/ui/screens/MenuTask.h"

namespace {

constexpr int32_t kRoomHudElementsClosed = 4;
constexpr int32_t kRoomAllElementsExcept = 12;
// The values are not in running order: the greeting goes 0, 1, 3, 2, so the sound state comes
// before the done state.
constexpr int32_t kRoomGreetWait = 0, kRoomGreetDue = 1, kRoomGreetDone = 2, kRoomGreetSound = 3;

// Looked up afresh on each call; null while there is no actor manager or it has no HUD, so callers
// must test it.
StatusDisplayLink* RoomHud()
{
    ActorManager* manager = ActorManager::Instance();
    return manager != nullptr ? manager->hud : nullptr;
}

} // namespace

ShopRoomGimmick::ShopRoomGimmick()
{
    LoadRoomMotions(counterMotions, kCounterMotions);
}

ShopRoomGimmick::~ShopRoomGimmick()
{
    // The menu was handed counterMotions, so it goes before those motions are released.
    DeleteMenu();
    ReleaseRoomMotions(counterMotions, kCounterMotions);
}

bool ShopRoomGimmick::Init()
{
    greeting.Request(kRoomGreetWait, 0.0f, kGreetingDelay);
    return true;
}

bool ShopRoomGimmick::Term()
{
    DeleteMenu();
    return true;
}

void ShopRoomGimmick::DeleteMenu()
{
    // Deleting null does nothing, so Term and then the destructor may both come here. The null
    // also lets Update make a menu on the next visit.
    delete menu;
    menu = nullptr;
}

bool ShopRoomGimmick::StartTalk()
{
    if (stepper.handler != nullptr)
        return false;
    stepper.SetHandler(TalkSteps::AfterArrival, &talkPoint);
    // SetHandler resets stepDone alone, so the other requests are cleared here and the visit
    // starts with none pending.
    stepper.finished = stepper.openMenu = stepper.closeMenu = 0;
    visit.Request(kArrival, 0.0f, 0.0f);
    if (StatusDisplayLink* hud = RoomHud())
        hud->SetAllElementsShown(0, kRoomAllElementsExcept);
    // The visit holds the player (its interface-hold value) until the leaving scene has ended.
    GetCounterWorld().SetBattleMode(false);
    GetNpcTalkWorld().SetPlayerVisible(false);
    talkPoint.talkKind = NpcTalkPoint::kArriving;
    talkPoint.greetPair = 1;
    talkPoint.farewellPair = 8;
    talkPoint.Activate();
    return true;
}

void ShopRoomGimmick::StepGreeting()
{
    greeting.Advance();
    switch (greeting.state) {
    case kRoomGreetWait:
        if (greeting.Finished())
            greeting.Request(kRoomGreetDue, 0.0f, 0.0f);
        break;
    case kRoomGreetDue:
        greeting.Request(kRoomGreetSound, 0.0f, 0.0f);
        break;
    case kRoomGreetSound:
        if (greeting.Finished()) {
            WmMenuWorld& world = GetWmMenuWorld();
            Vec3 at;
            // With positioned sounds suppressed or no player position the greeting is dropped, not
            // put off: the state moves to done either way.
            if (!world.PositionedSoundsSuppressed() && world.PlayerPosition(&at)) {
                if (GameSoundSlots* slots = GetGameSoundSlots())
                    slots->Play3D(kGreetingSound, 0, at.x, at.y, at.z);
            }
            greeting.Request(kRoomGreetDone, 0.0f, 0.0f);
        }
        break;
    default:
        break;
    }
}

// Waits for stepDone, which the stepper sets when a handler answers 0 to 3, and then installs the
// next handler. SetHandler clears stepDone again, so one answer moves the visit on by one step.
void ShopRoomGimmick::StepVisit()
{
    visit.Advance();
    ActorManager* manager = ActorManager::Instance();
    switch (visit.state) {
    case kArrival:
        if (stepper.stepDone != 0) {
            if (manager != nullptr)
                manager->flags |= kRestorePreviousCamera;
            stepper.SetHandler(TalkSteps::RunMenu, &talkPoint);
            visit.Request(kInMenu, 0.0f, 0.0f);
        }
        break;
    case kInMenu:
        if (stepper.stepDone != 0) {
            // The swap leaves closeMenu set, so Update still deletes the finished menu later in
            // the same call.
            stepper.SetHandler(TalkSteps::AfterLeaving, &talkPoint);
            talkPoint.talkKind = NpcTalkPoint::kLeaving;
            talkPoint.Activate();
            visit.Request(kLeaving, 0.0f, 0.0f);
        }
        break;
    case kLeaving:
        if (stepper.stepDone != 0) {
            // Dropping the handler makes VisitRunning false, and dropping the talk point ends its
            // updates through the stepper.
            stepper.Clear();
            visit.Request(kNoVisit, 0.0f, 0.0f);
            GetNpcTalkWorld().SetPlayerVisible(true);
            GetCounterWorld().SetBattleMode(true);
            if (manager != nullptr)
                manager->flags &= ~kRestorePreviousCamera;
            cameraHandBack = 1;
        }
        break;
    default:
        break;
    }
}

void ShopRoomGimmick::Update()
{
    if (StatusDisplayLink* hud = RoomHud()) {
        for (int32_t element = 0; element < kRoomHudElementsClosed; ++element)
            hud->SetElementShown(element, 0);
    }
    StepGreeting();
    TurnRoomKeeperTowardPlayer(ShopTalkPoint::kClerk);
    // The order lets one frame carry a whole hand-over: AfterArrival answers 2, StepVisit installs
    // RunMenu, and the menu is made below, so RunMenu finds it on the next frame.
    stepper.Step(menu);
    StepVisit();
    if (stepper.openMenu != 0 && menu == nullptr) {
        menu = new WmMenuManagerShopAREA51(counterMotions);
        stepper.openMenu = 0;
    } else if (stepper.closeMenu != 0) {
        DeleteMenu();
        stepper.closeMenu = 0;
    }
    GameCamera& camera = GameCamera::Instance();
    // While the camera is locked the request stays pending and is tried again each frame, even
    // though the visit itself is over.
    if (cameraHandBack != 0 && camera.modeLocked == 0) {
        camera.SetMode(kCameraPlayer, false);
        cameraHandBack = 0;
    }
}

void ShopRoomGimmick::DrawLate()
{
    if (menu != nullptr)
        menu->QueueDraw();
}

void InstallTownCounters()
{
    SetNpcTalkWorld(&NpcTalkWorldOfPlay());
    SetShopWorld(&ShopWorldOfPlay());
    SetCounterWorld(&CounterWorldOfPlay());
    SetMotelScreenWorld(&MotelScreenWorldOfPlay());
    SetStageGimmickMaker(ShopRoomGimmick::kStageIndex, []() -> StageObject* { return new ShopRoomGimmick(); });
    SetStageGimmickMaker(TalkRoomGimmick::kStageIndex, []() -> StageObject* { return new TalkRoomGimmick(); });
    SetStageGimmickMaker(GymGimmick::kStageIndex, []() -> StageObject* { return new GymGimmick(); });
    InstallMenuTask();
}
