// The actors without a state machine through the program's start-up: once the start-up is done, the
// class maker the program installs builds, for the factory's orders, the prop actor, the gun turret, the
// gunman and the patrol guard, and a turret activated there arms and scans on its own frames.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PropActor.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/GameStartData.h"

namespace program_simple_actors {
namespace {

GameHookTable g_simpleGame;
std::string g_simpleReport;
bool g_simpleDone = false;

// The class the installed maker builds for an entry of kind and object id, by its tag; "none" for nothing.
std::string Made(int32_t kind, int32_t objectId, std::unique_ptr<ManagedActor>* keep)
{
    if (ActorPortSet.maker == nullptr)
        return "no-maker";
    CmnObjEntry entry{};
    entry.Reset();
    entry.kind = kind;
    entry.objectId = objectId;
    std::unique_ptr<ManagedActor> made(ActorPortSet.maker->Make(ActorManager::OrderFor(entry, 1)));
    const std::string tag = dynamic_cast<PropActor*>(made.get()) != nullptr    ? "prop"
                            : dynamic_cast<GunTurret*>(made.get()) != nullptr ? "turret"
                            : dynamic_cast<Gunman*>(made.get()) != nullptr    ? "gunman"
                            : dynamic_cast<PatrolGuard*>(made.get()) != nullptr ? "guard"
                            : made != nullptr                                 ? "other"
                                                                              : "none";
    if (keep != nullptr)
        *keep = std::move(made);
    return tag;
}

// Once the start-up is done: "made" with the classes of kinds 47, 1000 (object 35), 46 and 39; then the turret,
// activated, thinks three frames: "turret" with its state and armed flag.
bool SimpleActorsTick()
{
    const bool result = g_simpleGame.tick();
    if (!g_simpleDone && GameSystem.startUpState == 900) {
        g_simpleDone = true;
        std::unique_ptr<ManagedActor> turretActor;
        const std::string prop = Made(47, 0, nullptr);
        const std::string turret = Made(1000, 35, &turretActor);
        const std::string gunman = Made(46, 0, nullptr);
        const std::string guard = Made(39, 0, nullptr);
        int32_t state = -9, armed = -1;
        if (auto* gun = dynamic_cast<GunTurret*>(turretActor.get())) {
            gun->Activate();
            for (int i = 0; i < 3; ++i)
                gun->Think();
            state = gun->state;
            armed = gun->armed;
        }
        if (FILE* report = std::fopen(g_simpleReport.c_str(), "a")) {
            std::fprintf(report, "made %s %s %s %s\n", prop.c_str(), turret.c_str(), gunman.c_str(), guard.c_str());
            std::fprintf(report, "turret %d %d\n", state, armed);
            std::fclose(report);
        }
    }
    return result;
}

class ProgramSimpleActors : public ProgramRun {
protected:
    void WriteStartData()
    {
        VfsWriter data;
        AddGameStartData(data);
        folder.Write("game/data.vfs", data.Build());
    }
};

TEST_F(ProgramSimpleActors, TheInstalledMakerBuildsEachActorWithoutAMachineAndTheTurretArmsOnceActivated)
{
    WriteStartData();
    g_simpleReport = folder.Path("report.txt");
    g_simpleGame = GameMainHooks();
    GameHookTable hooks = g_simpleGame;
    hooks.tick = SimpleActorsTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> made = ReportValues(report, "made");
    ASSERT_EQ(made.size(), 1u) << report;
    EXPECT_EQ(made[0], "prop turret gunman guard") << report;
    const std::vector<std::string> turret = ReportValues(report, "turret");
    ASSERT_EQ(turret.size(), 1u) << report;
    int state = -1, armed = -1;
    std::istringstream(turret[0]) >> state >> armed;
    EXPECT_EQ(state, GunTurret::kScanning) << report;
    EXPECT_EQ(armed, 1) << report;
}

} // namespace
} // namespace program_simple_actors
