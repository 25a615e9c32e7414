/*
 * Looks up the manager's current player each time the mark is asked for, through one static object
 * that the installer hands over, so a change of player needs no new install.
 */
#include "game2/player/PlayerMotionMarks.h"

#include "game2/motion/MotionSoundLink.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"

namespace {

// The manager's player's quiet mark; clear while there is no player.
class PlayerQuietMark final : public MotionSoundLink {
public:
    bool QuietMarkSet() override
    {
        const ActorManager* manager = ActorManager::Instance();
        // A manager's player of another class casts to null and reads as clear.
        const auto* player = manager != nullptr ? dynamic_cast<const Player*>(manager->player) : nullptr;
        return player != nullptr && player->quietMark != 0;
    }
};

PlayerQuietMark quietMark;

} // namespace

void InstallPlayerMotionMarks()
{
    SetMotionSoundLink(&quietMark);
}
