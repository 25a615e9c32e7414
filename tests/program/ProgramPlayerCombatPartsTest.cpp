// The player's combat parts and the actor manager's effects through the program's start-up: once the
// start-up is done, a player spawned there has the program's speed blur as its after-image; the blur runs,
// and letting the pinned actors go switches it off through the installed pin effect; a heavy combo ender's
// flash through the installed combat parts sets the player's blur record. The installed actor effects
// hide and show a dropped battle item and a money drop, and start a smoke burst that the task passes run
// and end.
#include <cstdio>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/effect/BattleItem.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/ScreenEffectsInstall.h"
#include "game2/effect/Smoke.h"
#include "game2/effect/SpeedBlur.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerCombatParts.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/GameStartData.h"

namespace program_player_combat_parts {
namespace {

GameHookTable g_combatGame;
std::string g_combatReport;
int g_combatTick = -1;
TaskHandle g_combatSmoke;
// A registry class whose create function makes a plain effect task (the hit flip).
constexpr int32_t kProbeClass = 13;
constexpr int kCombatFrames = 240;

void CombatWrite(const std::string& line)
{
    if (FILE* report = std::fopen(g_combatReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

int BlurOn(const Player& player)
{
    const auto* blur = dynamic_cast<const SpeedBlur*>(player.afterImage);
    return blur == nullptr ? -1 : blur->IsOn() ? 1 : 0;
}

// Once the start-up is done: "blur" with whether the spawned player's after-image is the blur that the
// screen effects run, and whether it is on before and after the pinned actors are let go; "ender" with
// the player's blur record after the ender flash; "drops" with the item's and the money drop's
// visibility after hiding and after showing them. Then each tick "smoke" with the tick and whether the
// burst's smoke task lives (its class while it does, else -1).
bool CombatTick()
{
    const bool result = g_combatGame.tick();
    if (g_combatTick < 0 && GameSystem.startUpState == 900) {
        g_combatTick = 0;
        auto* player = new Player();
        player->OnSpawn();
        const bool shared = player->afterImage != nullptr &&
                            static_cast<AfterImageEffect*>(PlayerSpeedBlur()) == player->afterImage;
        GetScreenEffectMaker().SetSpeedBlur(1.0f, 10.0f, 0, 1);
        const int before = BlurOn(*player);
        player->ReleasePinnedActors();
        CombatWrite("blur " + std::to_string(int(shared)) + " " + std::to_string(before) + " " +
                    std::to_string(BlurOn(*player)));

        GetPlayerCombatParts().StartEnderFlash(*player);
        CombatWrite("ender " + std::to_string(player->slowMotionTime) + " " +
                    std::to_string(int(player->blurStrength)) + " " + std::to_string(int(player->blurSize)));

        GetBattleItemDrops().DropBattleItem(BattleItem::kBattery, {3.0f, 20.0f, -4.0f});
        new MoneyDropRequest({0.0f, 0.0f, 0.0f}, 10, 150, 1);
        ActorEffectsLink* effects = ActorPortSet.effects;
        std::string drops = "drops";
        if (effects != nullptr) {
            effects->SetDropsVisible(0);
            drops += " " + std::to_string(BattleItem::First()->active) + " " +
                     std::to_string(MoneyDropRequest::First()->visible);
            effects->SetDropsVisible(1);
            drops += " " + std::to_string(BattleItem::First()->active) + " " +
                     std::to_string(MoneyDropRequest::First()->visible);
            effects->SpawnSmoke({0.0f, 5.0f, 0.0f},
                                {0x50DCFFFF, {30.0f, 30.0f, 30.0f}, {1.0f, 10.0f, 5.0f, 20.0f, 0.94f, 60.0f}});
            // The smoke waits in the pending list until the next flush: a task made after it finds it there.
            const TaskCreate makeProbe = TaskRegistry[kProbeClass].create;
            if (Task* probe = makeProbe != nullptr ? makeProbe() : nullptr) {
                for (Task* t = probe->listPrev; t != nullptr && !g_combatSmoke.IsValid(); t = t->listPrev)
                    if (t->classIndex == Smoke::kClassIndex)
                        g_combatSmoke = TaskHandle(t);
                for (Task* t = probe->listNext; t != nullptr && !g_combatSmoke.IsValid(); t = t->listNext)
                    if (t->classIndex == Smoke::kClassIndex)
                        g_combatSmoke = TaskHandle(t);
                probe->Kill();
            }
        }
        CombatWrite(drops);
        return result;
    }
    if (g_combatTick < 0)
        return result;
    ++g_combatTick;
    const bool lives = g_combatSmoke.IsValid() && g_combatSmoke.task->state != kTaskDying;
    CombatWrite("smoke " + std::to_string(g_combatTick) + " " +
                std::to_string(lives ? int(g_combatSmoke.task->classIndex) : -1));
    return result;
}

class ProgramPlayerCombatParts : public ProgramRun {};

TEST_F(ProgramPlayerCombatParts, ThePinEffectStopsTheBlurTheEnderFlashSetsItsRecordAndTheDropsHideAndShow)
{
    VfsWriter data;
    AddGameStartData(data);
    folder.Write("game/data.vfs", data.Build());
    g_combatReport = folder.Path("report.txt");
    g_combatGame = GameMainHooks();
    GameHookTable hooks = g_combatGame;
    hooks.tick = CombatTick;
    ASSERT_EQ(Wait(StartWithHooks(kCombatFrames, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    int shared = 0, before = 0, after = 0;
    std::istringstream(ReportOne(report, "blur")) >> shared >> before >> after;
    EXPECT_EQ(shared, 1) << "the spawned player's after-image is the program's blur" << report;
    EXPECT_EQ(before, 1) << report;
    EXPECT_EQ(after, 0) << "switched off with the pinned actors" << report;

    int time = 0, strength = 0, size = 0;
    std::istringstream(ReportOne(report, "ender")) >> time >> strength >> size;
    EXPECT_EQ(time, 2400) << report;
    EXPECT_EQ(strength, 10) << report;
    EXPECT_EQ(size, 20) << report;

    EXPECT_EQ(ReportOne(report, "drops"), "0 0 1 1") << "hidden, then shown again" << report;

    const std::vector<std::string> smoke = ReportValues(report, "smoke");
    ASSERT_GE(smoke.size(), size_t(kCombatFrames / 2)) << report;
    int tick = 0, cls = 0;
    std::istringstream(smoke.front()) >> tick >> cls;
    EXPECT_EQ(cls, Smoke::kClassIndex) << "the burst's smoke runs" << report;
    std::istringstream(smoke.back()) >> tick >> cls;
    EXPECT_EQ(cls, -1) << "and ends on its own" << report;
}

} // namespace
} // namespace program_player_combat_parts
