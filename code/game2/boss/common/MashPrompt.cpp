/*
 * Opens the prompt through the actor port, reads and closes it through the heads-up display, and
 * keeps the press count in the game pad's input.
 */
#include "game2/boss/common/MashPrompt.h"

#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

StatusDisplayLink* MashHud()
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? actors->hud : nullptr;
}

} // namespace

namespace MashPrompt {

void Run()
{
    // Leaving a running label alone lets Run be called every frame without restarting the
    // blinking.
    if (IsShowing() || ActorPortSet.buttonGuide == nullptr)
        return;
    ActorPortSet.buttonGuide->ShowButtonGuideLayout(kLayout);
}

void Close()
{
    if (StatusDisplayLink* hud = MashHud())
        hud->CloseButtonGuideOf(kLayout);
}

bool IsShowing()
{
    const StatusDisplayLink* hud = MashHud();
    return hud != nullptr && hud->IsGuideLabelActive(kLayout);
}

int32_t Count()
{
    const PadInput* pad = ActorManager::GamePadInput();
    return pad != nullptr ? pad->mashCount : 0;
}

void Restart(int32_t mode)
{
    // The old count is dropped as the new weight is set, so a struggle starts from 0.
    if (PadInput* pad = ActorManager::GamePadInput()) {
        pad->mashCount = 0;
        pad->mashWeight = mode;
    }
}

} // namespace MashPrompt
