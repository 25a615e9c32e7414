/*
 * Steps the gym's visit each frame and owns the menu that the visit asks for. Update steps the gym
 * first and then serves the open or close request it raised, so a new menu reaches the gym on the
 * following frame. DrawLate queues the menu while one exists.
 */
#include "game2/menu/GymGimmick.h"

#include "game2/jobmission/GymTrainer.h"
#include "game2/menu/RoomKeeperLook.h"
#include "game2/menu/WmMenuManagerGym.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"

namespace {

constexpr int32_t kGymHudElementsClosed = 4;

} // namespace

GymGimmick::~GymGimmick()
{
    DeleteMenu();
}

bool GymGimmick::Term()
{
    DeleteMenu();
    return true;
}

void GymGimmick::DeleteMenu()
{
    delete menu;
    menu = nullptr;
}

void GymGimmick::Update()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager != nullptr && manager->hud != nullptr) {
        for (int32_t element = 0; element < kGymHudElementsClosed; ++element)
            manager->hud->SetElementShown(element, 0);
    }
    TurnRoomKeeperTowardPlayer(GymTrainer::kModel);
    gym.Update(menu);
    if (gym.stepper.openMenu != 0 && menu == nullptr) {
        menu = new WmMenuManagerGym();
        gym.stepper.openMenu = 0;
    } else if (gym.stepper.closeMenu != 0) {
        // The choice must be copied before DeleteMenu frees the menu.
        if (menu != nullptr)
            gym.choice = menu->choice;
        DeleteMenu();
        gym.stepper.closeMenu = 0;
    }
}

void GymGimmick::DrawLate()
{
    if (menu != nullptr)
        menu->QueueDraw();
}
