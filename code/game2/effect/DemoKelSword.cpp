/*
 * Spawns a beam blade and steers it from a model's nodes and the player's state. Create chooses
 * the parameter row and colour once, Update attaches and switches the blade anew each tick, and
 * OnKill asks it to end.
 */
#include "game2/effect/DemoKelSword.h"

#include "game2/demo/MiniDemo.h"
#include "game2/effect/DBeamSowrd.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/SwordLaser.h"
#include "game2/model/Model.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/ybdemo/Demo.h"

namespace {

constexpr int32_t kFadeElement = 5;
constexpr int32_t kMiniDemoEnded = 10;

} // namespace

uint32_t DemoKelSword::BladeModeColour(int32_t mode)
{
    switch (mode) {
    case 0: return 0x5A5AFF40u;
    case 3: return 0x5AFF5A40u;
    case 5: return 0xFA1E1440u;
    case 8: return 0xFF5A5A40u;
    default: return 0;
    }
}

DemoKelSword* DemoKelSword::Create(Model* model, int32_t fade)
{
    auto* sword = new DemoKelSword();
    sword->model = model;
    const Demo* demo = Demo::Current();
    const bool running = demo != nullptr && !Demo::IsIdle();
    // Without a running demo the mode counts as 0, which selects the green row.
    const int32_t mode = running ? demo->bladeVariant : 0;
    sword->bladeModel = running && (mode == 3 || mode == 8) ? 1 : 0;
    // A copy, so the fade below does not alter the shared row.
    SwordLaserParams row = sword->bladeModel != 0 ? CutsceneBladePurpleParams : CutsceneBladeGreenParams;
    if (fade > 0)
        row.values[kFadeElement] = fade;
    sword->blade = SwordLaser::Spawn(&row);
    sword->blade->SetAfterImages(0);
    if (sword->bladeModel != 0 && model != nullptr)
        sword->blade->SetBladeModel(model->FindNode("LASER", 0));
    // The mode's colour is used only when there is no actor manager. With a manager but no player
    // the row's own colour stays.
    if (ActorManager::Instance() != nullptr) {
        if (const Player* player = ScriptPlayer())
            sword->blade->SetColor(player->GetBladeColor());
    } else if (const uint32_t colour = BladeModeColour(mode)) {
        sword->blade->SetColor(colour);
    }
    sword->AttachToModel();
    return sword;
}

void DemoKelSword::AttachToModel()
{
    if (model != nullptr)
        blade->Attach(model->FindNode("LASERT", 0), model->FindNode("LASERB", 0));
}

void DemoKelSword::SetBladeScale(float value)
{
    if (blade != nullptr)
        blade->SetLengthScale(value);
}

void DemoKelSword::Update()
{
    if (model != nullptr && blade != nullptr) {
        AttachToModel();
        blade->SetOn(on);
        const MiniDemo* mini = MiniDemo::Current();
        const Player* player = ScriptPlayer();
        // Overrides the on byte just applied without changing the field, so the blade can light
        // again once the charge is above 0.
        if (mini != nullptr && mini->state != kMiniDemoEnded && player != nullptr && player->GetBatteryCharge() <= 0)
            blade->SetOn(uint8_t(0));
    }
    EffectKillIfRequested(*this);
}

void DemoKelSword::OnKill()
{
    if (blade != nullptr)
        blade->killRequest = 1;
    // Cleared so that Update and SetBladeScale no longer reach the blade.
    blade = nullptr;
}
