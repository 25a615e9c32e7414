/*
 * Answers the player camera's questions by reading the player's fields on each call, keeping no
 * state of its own.
 */
#include "game2/camera/GameCameraPlayerParts.h"

#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/player/SecondPlayer.h"

bool GameCameraPlayerParts::CameraHeld(const Player& player)
{
    // The camera-hold byte the event objects write, and an event's hold of the player.
    return player.controlBytes[3] != 0 || player.eventHold != 0;
}

bool GameCameraPlayerParts::LockOnSteer(const Player& player)
{
    return player.lockOnSteer == 1;
}

bool GameCameraPlayerParts::EffectSlotsBusy(const Player& player)
{
    // The cast yields null for a player of another type, which then counts as not busy.
    const auto* second = dynamic_cast<const SecondPlayer*>(&player);
    if (second == nullptr)
        return false;
    for (const SecondPlayer::EffectSlot& slot : second->effectSlots)
        if (slot.shot != nullptr)
            return true;
    return false;
}

bool GameCameraPlayerParts::BikeRoll(const Player& player, CameraBikeRoll* out)
{
    // Without a bike, out stays unwritten, so the caller must test the result first.
    Bike* bike = player.bike;
    if (bike == nullptr)
        return false;
    out->steerInput = bike->steerInput;
    out->throttle = bike->throttle;
    // A bike without a model still returns true; navelFound alone tells whether navel can be used.
    out->navelFound = bike->model != nullptr && bike->model->GetNodeMatrix44ByName(out->navel, "navel", true);
    return true;
}
