// The player's side of the screen-capture fade that covers a cut in play: the last frame is held over the
// scene while the world stands still, the covered moment is used (the bike's fall and respawn, or the
// camera put behind the player in a bonus mode), then the picture fades out and control comes back.
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/ui/ScreenCaptureFade.h"

namespace {

constexpr int32_t kIdle = 2;
constexpr int32_t kRunning = 1;
constexpr int32_t kBikeCameraShowState = 17;
constexpr int32_t kBikeRespawnState = 18;

} // namespace

bool Player::StartCaptureFade(int32_t duration)
{
    if (captureFadeState != kIdle || captureFade != nullptr)
        return false;
    captureFade = new ScreenCaptureFade();
    captureFade->Init(duration);
    if (captureFade->texture == nullptr) {
        // Without a picture to hold there is nothing to cover the cut with: the player keeps control.
        delete captureFade;
        captureFade = nullptr;
        return false;
    }
    captureFadeState = kRunning;
    captureFade->state = ScreenCaptureFade::kCaptureRequested;
    captureFade->alpha = 255.0f;
    captureFadeStarted = 1;
    eventHold = 1;
    controlOn = 0;
    return true;
}

void Player::UpdateCaptureFade()
{
    if (captureFadeState == kIdle || captureFade == nullptr)
        return;
    captureFade->Update();
    if (captureFadeStarted == 0)
        return;
    if (captureFadeEnding == 0 && captureFade->state == ScreenCaptureFade::kShown) {
        ActorManager* manager = ActorManager::Instance();
        if (bonusModeTimer < 1) {
            if (bike != nullptr) {
                if (bike->state == kBikeCameraShowState)
                    bike->PlayCameraShow(*this);
                // The picture holds until the bike stands ready again.
                else if (bike->state == kBikeRespawnState && !bike->Respawn(*this))
                    return;
            }
        } else if (manager != nullptr && manager->player != nullptr) {
            manager->InitPlayerCamera(0, 1, 0);
        }
        captureFade->StartFadeOut();
        captureFadeEnding = 1;
    }
    if (captureFadeEnding != 0 && captureFade->IsIdle()) {
        captureFadeState = kIdle;
        captureFadeStarted = 0;
        captureFadeEnding = 0;
        delete captureFade;
        captureFade = nullptr;
        eventHold = 0;
        controlOn = 1;
    }
}
