/*
 * One lasting set of elements is built on first use and stepped in a fixed order by whichever task
 * is the driver. Setting the driver also publishes or withdraws the slot reel, and the
 * button-guide port forwards to the same set.
 */
#include "game2/ui/hud/HudElements.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/ui/hud/HudSlotReel.h"

namespace {

// The actor manager's button guide: the player's and the event circles' prompts.
class ProgramButtonGuide final : public ButtonGuideLink {
public:
    void CloseButtonGuide() override { ProgramHudElements().guide.SetShown(false); }
    void ShowButtonGuideLayout(int32_t layout) override { ProgramHudElements().guide.SetLayout(layout); }
};

ProgramButtonGuide g_guidePort;

const CensusEntry g_driverCensus("HudElements.driver",
                                 [] { return HudElements::driverInstalled || ProgramHudElements().driver != nullptr; });

} // namespace

HudElements& ProgramHudElements()
{
    static HudElements* elements = new HudElements();
    return *elements;
}

void HudElements::SetDriver(Task* task)
{
    driver = task;
    SetHudSlotReel(task != nullptr ? &reel : nullptr);
}

void HudElements::Update()
{
    reel.Update();
    prompt.Update();
    guide.Update();

    // Runs before money.Update and bike.Update, so the tension meter follows the counter as the
    // previous tick left it.
    tension.FollowMoneyCounter(money, bike);
    tension.Step();
    life.Update();
    battery.Update();
    money.HoldPlayerMoney();
    money.Update();
    bike.Update();
}

bool HudElements::DrawOverlays()
{
    // Kept in a variable because the guide draws whether or not the reel did.
    const bool reelDrew = reel.Draw();
    guide.Draw();
    return reelDrew;
}

void InstallHudElements()
{
    ProgramHudElements();
    ActorPortSet.buttonGuide = &g_guidePort;
}
