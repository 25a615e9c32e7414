#pragma once
// What the game holds of the player and of play at the first tick of play, for runs that compare the ways into
// the sample's first stage: the player's bytes and counters that the actor manager and its camera drive read
// (those the player keeps at a fixed value, as the pause and battle bytes, included),
// its life, battery and sword, the actor manager's flags and slow-motion timers, the status display's state and
// element flags, and the game camera. Each value is one "name value" field of a line, so that two lines can be
// compared field by field and their differences named.
#include <cstdint>
#include <sstream>
#include <string>

#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/ui/hud/ScreenStatus.h"

namespace sample_game {

// The fields of the state; empty while there is no player or no actor manager.
inline std::string EntryState()
{
    ActorManager* actors = ActorManager::Instance();
    const Player* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    if (player == nullptr)
        return "";
    std::ostringstream line;
    line << "visible " << int((player->flags & kActorVisible) != 0) << " display-enable " << int(player->DisplayEnable())
         << " pause " << int(player->PauseByte()) << " hit-stop-delay " << player->HitStopDelay() << " hit-stop "
         << player->HitStopCounter() << " shake " << player->ShakeTimer() << " mode " << player->Mode() << " slow "
         << int(player->SlowByte()) << " battle " << int(player->BattleByte()) << " finisher "
         << int(player->FinisherByte()) << "/" << int(player->SecondFinisherByte()) << " motion-speed "
         << player->MotionSpeed() << " bike " << int(player->RidesBike()) << " life " << player->life << "/"
         << player->maxLife << " battery " << player->GetBatteryCharge() << "/" << player->GetBatteryMax()
         << " sword " << int(player->bladeDrawn) << "/" << int(player->bladeLit) << "/"
         << int(player->igniteSequenceActive) << "/" << int(player->sheatheSequenceActive);
    const PlayerCameraSubject& subject = *player;
    float height = 0.0f;
    const bool fixedHeight = subject.FixedHeight(&height);
    line << " camera-lock " << int(subject.CameraLock()) << " bike-view-lock " << int(subject.BikeViewLock())
         << " bike-summon " << int(subject.BikeSummon()) << " riding " << subject.RidingKind() << " fixed-height "
         << int(fixedHeight) << "/" << (fixedHeight ? height : 0.0f);
    line << " manager-flags " << actors->flags << " hud-shown " << int(actors->hudShown) << " slow-motion "
         << actors->slowMotionLength << "/" << actors->slowMotionLeft << "/" << actors->slowMotionKind << "/"
         << actors->slowMotion2Left << " instant-finish " << actors->instantFinishTimer << " enemy-action "
         << actors->enemyActionFlag;
    if (const auto* hud = dynamic_cast<const ScreenStatus*>(actors->hud)) {
        line << " hud " << int(hud->displayEnabled) << "/" << hud->status << "/" << hud->hudMode << " elements ";
        for (int32_t element = 0; element < ScreenStatus::kElements; ++element)
            line << int(hud->IsElementShown(element));
    } else {
        line << " hud none";
    }
    const GameCamera& camera = GameCamera::Instance();
    line << " camera " << camera.mode << "/" << camera.fieldOfView;
    return line.str();
}

// The fields whose values differ between two lines of EntryState, one a line with both values ("NAME A
// against B"); empty when the lines agree.
inline std::string EntryDifferences(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string differences;
    for (std::string name, other, valueA, valueB; left >> name >> valueA;) {
        if (!(right >> other >> valueB) || other != name)
            return differences + "  " + name + ": the lines' fields differ\n";
        if (valueA != valueB)
            differences += "  " + name + " " + valueA + " against " + valueB + "\n";
    }
    std::string extra;
    if (right >> extra)
        differences += "  " + extra + ": the second line has fields the first lacks\n";
    return differences;
}

// Watches the MAIN task's game flow, once a tick: true on the first tick of each entry into play (its step of
// play reached from another step).
class PlayEntryWatch {
public:
    bool Entered()
    {
        const YbGameTask* main = MainTask::current;
        const bool inPlay = main != nullptr && main->mode == YbGameTask::kModePlay && main->step == 48;
        const bool entered = inPlay && !wasInPlay_;
        wasInPlay_ = inPlay;
        return entered;
    }

private:
    bool wasInPlay_ = false;
};

} // namespace sample_game
