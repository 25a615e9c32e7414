// The actors without a state machine through the program's start-up: once the start-up is done, the
// class maker the program installs builds, for the factory's orders, every actor class without a state
// machine (props, turret, gunman, guard, cat, creature, the special common objects and the blocker), and a
// turret activated there arms and scans on its own frames.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "ProgramRun.h"
#include "game2/enemy/simple/CollisionBlocker.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/enemy/simple/FallingObject.h"
#include "game2/enemy/simple/GlowingObject.h"
#include "game2/enemy/simple/GunTurret.h"
#include "game2/enemy/simple/Gunman.h"
#include "game2/enemy/simple/HeavyObject.h"
#include "game2/enemy/simple/PatrolGuard.h"
#include "game2/enemy/simple/PetCat.h"
#include "game2/enemy/simple/PropActor.h"
#include "game2/enemy/simple/SkyMarker.h"
#include "game2/enemy/simple/SonicWaveObject.h"
#include "game2/enemy/simple/SpinningTarget.h"
#include "game2/enemy/simple/SwayingObject.h"
#include "game2/enemy/simple/TrafficSignal.h"
#include "game2/enemy/simple/WildCreature.h"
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
                            : dynamic_cast<PetCat*>(made.get()) != nullptr ? "cat"
                            : dynamic_cast<WildCreature*>(made.get()) != nullptr ? "creature"
                            : dynamic_cast<FallingObject*>(made.get()) != nullptr ? "falling"
                            : dynamic_cast<ExplosiveObject*>(made.get()) != nullptr ? "explosive"
                            : dynamic_cast<SonicWaveObject*>(made.get()) != nullptr ? "sonic"
                            : dynamic_cast<SwayingObject*>(made.get()) != nullptr ? "swaying"
                            : dynamic_cast<SpinningTarget*>(made.get()) != nullptr ? "spinning"
                            : dynamic_cast<SkyMarker*>(made.get()) != nullptr ? "sky"
                            : dynamic_cast<GlowingObject*>(made.get()) != nullptr ? "glowing"
                            : dynamic_cast<TrafficSignal*>(made.get()) != nullptr ? "signal"
                            : dynamic_cast<HeavyObject*>(made.get()) != nullptr ? "heavy"
                            : dynamic_cast<CollisionBlocker*>(made.get()) != nullptr ? "blocker"
                            : made != nullptr                                 ? "other"
                                                                              : "none";
    if (keep != nullptr)
        *keep = std::move(made);
    return tag;
}

// Once the start-up is done: "made" with the classes of kinds 47, 1000 (object 35), 46 and 39; then the turret,
// activated, thinks three frames: "turret" with its state and armed flag; "more" with the classes of the
// cat, the creature, the special common objects and the blocker.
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
            std::string more;
            for (auto [kind, id] : {std::pair{43, 0}, {45, 0}, {1000, 29}, {1000, 141}, {1000, 33}, {1000, 36},
                                    {1000, 37}, {1000, 104}, {1000, 140}, {1000, 155}, {1000, 171}, {1000, 190},
                                    {1002, 0}})
                more += (more.empty() ? "" : " ") + Made(kind, id, nullptr);
            std::fprintf(report, "more %s\n", more.c_str());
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
    const std::vector<std::string> more = ReportValues(report, "more");
    ASSERT_EQ(more.size(), 1u) << report;
    EXPECT_EQ(more[0], "cat creature falling falling explosive sonic swaying spinning sky glowing signal heavy blocker")
        << report;
}

} // namespace
} // namespace program_simple_actors
