/*
 * Drives the lab's room each frame: the greeting sound, the counter's visit with its menu, and the
 * weapon-change notice. The counter owns the stepper and moves the visit along by itself; this
 * room owns the menu, passes it to the counter and then carries out the open or close request left
 * in the stepper. The notice runs apart from the visit and talks to the rest of the game through
 * the shared InterfaceFlags::weaponChangeShow.
 */
#include "game2/menu/TalkRoomGimmick.h"

#include "game2/menu/CounterWorld.h"
#include "game2/menu/LabTalkPoint.h"
#include "game2/menu/RoomKeeperLook.h"
#include "game2/menu/WmMenuManagerLab.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/ui/InterfaceFlags.h"

namespace {

constexpr int32_t kLabHudElementsClosed = 4;
// The sound state, 3, runs before the done state, 2.
constexpr int32_t kLabGreetWait = 0, kLabGreetDue = 1, kLabGreetDone = 2, kLabGreetSound = 3;
constexpr int32_t kLabNoticeIdle = 0, kLabNoticeBefore = 1, kLabNoticeOpen = 2, kLabNoticeAfter = 3;

} // namespace

TalkRoomGimmick::~TalkRoomGimmick()
{
    DeleteMenu();
}

bool TalkRoomGimmick::Init()
{
    greeting.Request(kLabGreetWait, 0.0f, kGreetingDelay);
    return true;
}

bool TalkRoomGimmick::Term()
{
    DeleteMenu();
    return true;
}

void TalkRoomGimmick::DeleteMenu()
{
    // Null afterwards, so a second call from the destructor does nothing and Update can make a
    // menu again.
    delete menu;
    menu = nullptr;
}

void TalkRoomGimmick::StepGreeting()
{
    greeting.Advance();
    switch (greeting.state) {
    case kLabGreetWait:
        if (greeting.Finished())
            greeting.Request(kLabGreetDue, 0.0f, 0.0f);
        break;
    case kLabGreetDue:
        greeting.Request(kLabGreetSound, 0.0f, 0.0f);
        break;
    case kLabGreetSound: {
        WmMenuWorld& world = GetWmMenuWorld();
        Vec3 at;
        // The greeting gets one try: when the sound cannot be placed it is skipped, and the state
        // still goes to done.
        if (!world.PositionedSoundsSuppressed() && world.PlayerPosition(&at)) {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Play3D(kGreetingSound, 0, at.x, at.y, at.z);
        }
        greeting.Request(kLabGreetDone, 0.0f, 0.0f);
        break;
    }
    default:
        break;
    }
}

void TalkRoomGimmick::StepNotice()
{
    // A reference to the shared value, so the assignments below are what the rest of the game
    // sees.
    int32_t& show = InterfaceFlags::weaponChangeShow;
    if (show == kNoticeReset) {
        show = InterfaceFlags::kWeaponChangeReset;
        notice.Set(kLabNoticeIdle, 0.0f, 0.0f);
        return;
    }
    // Asking again while a notice runs starts the wait over from zero, because this test comes
    // before the running one.
    if (show == kNoticeAsked) {
        show = kNoticeRunning;
        notice.Set(kLabNoticeBefore, 0.0f, kNoticeWait);
        return;
    }
    // For any other value the timer is not advanced, so the notice stands still until it is asked
    // for or reset.
    if (show != kNoticeRunning)
        return;
    notice.Advance();
    CounterWorld& world = GetCounterWorld();
    switch (notice.state) {
    case kLabNoticeBefore:
        // A notice that could not open yet is tried again the next frame.
        if (notice.Finished() && world.StartSystemMessage(kNoticeLabel, "TALK"))
            notice.Request(kLabNoticeOpen, 0.0f, 0.0f);
        break;
    case kLabNoticeOpen:
        // The closing wait is counted from the frame the message is found gone, however long the
        // player left it open.
        if (!world.SystemMessageLive())
            notice.Request(kLabNoticeAfter, 0.0f, kNoticeWait);
        break;
    case kLabNoticeAfter:
        if (notice.Finished()) {
            // This value ends the run: the next call returns before advancing the timer.
            show = kNoticeShown;
            notice.Request(kLabNoticeIdle, 0.0f, 0.0f);
        }
        break;
    default:
        // Asked for by a value the room did not set itself: start from the wait.
        notice.Set(kLabNoticeBefore, 0.0f, kNoticeWait);
        break;
    }
}

void TalkRoomGimmick::Update()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr) {
        for (int32_t element = 0; element < kLabHudElementsClosed; ++element)
            manager->hud->SetElementShown(element, 0);
    }
    StepGreeting();
    TurnRoomKeeperTowardPlayer(LabTalkPoint::kOwner);
    counter.Update(menu);
    // The counter was updated just above with the old menu pointer, so a menu made here gets its
    // first update on the next frame. Clearing each request once it is served keeps it from being
    // served twice.
    if (counter.stepper.openMenu != 0 && menu == nullptr) {
        menu = new WmMenuManagerLab();
        counter.stepper.openMenu = 0;
    } else if (counter.stepper.closeMenu != 0) {
        DeleteMenu();
        counter.stepper.closeMenu = 0;
    }
    StepNotice();
}

void TalkRoomGimmick::DrawLate()
{
    if (menu != nullptr)
        menu->QueueDraw();
}
