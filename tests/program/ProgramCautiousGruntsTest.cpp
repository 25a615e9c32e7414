// Cautious grunts in open ground: a stage of flat ground with no wall anywhere, a pipe grunt (which guards)
// and a handgun grunt (which cannot) made there beside the player and let act by the stage's script
// ("NpcAttackFlag"), each cautious (temperament 0) as it comes in and sent to the fight. Left to themselves
// they reach an attack: the grunt attack states 5 to 8, or the guns' shooting state 54, rather than guarding
// or circling for good.
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameMain.h"
#include "platform/crt/CrtRand.h"
#include "support/Ga2Writer.h"
#include "support/game2/GruntDefinitionsWriter.h"
#include "support/game2/LoadedMotion.h"

namespace program_cautious {
namespace {

GameHookTable g_cautiousGame;
std::string g_cautiousReport;
constexpr char kOpenStage[] = "STG0300";
// The pipe grunt's and the handgun grunt's actor kinds.
constexpr int32_t kPipeKind = 3, kHandGunKind = 5;
// A run whose grunts never attack ends here.
constexpr int kCautiousFrames = 3000;

// The stage's grunts: the common motions of group A and each kind's own list, all standing motions, and
// NPC 0's model.
RslWriter CautiousGruntDefinitions()
{
    using namespace grunt_definitions;
    const Bytes motion = StandingMotion();
    const Gm2Writer model = PlainBody();
    return Definitions({{"ZAKOCMNMOT_A", RepeatedMotionList("ZKA", 108, motion)},
                        {"ZAKOPIPEMOT", RepeatedMotionList("ZKP", 12, motion)},
                        {"ZAKOHANDGUNMOT", RepeatedMotionList("ZKH", 12, motion)}},
                       {NpcResources(model)});
}

bool InAttack(int32_t state)
{
    return (state >= 5 && state <= 8) || state == 54;
}

// Once the stage runs with the player equipped, the two grunts are made 25 to either side of the player and
// the script lets the grunts act; each grunt, as first seen, is made cautious and sent to the fight line.
// Each tick
//   cautious K S T      per grunt: its kind, state index and temperament
// and the run ends once both have been in an attack.
bool CautiousTick()
{
    const bool result = g_cautiousGame.tick();
    static program_stage::VisitSteps steps;
    static bool made = false;
    static std::set<const Zako*> seen;
    static std::set<int32_t> attacked;
    steps.Advance(kOpenStage, true);
    ActorManager* actors = ActorManager::Instance();
    auto* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (player == nullptr || stage == nullptr)
        return result;
    if (!made) {
        if (stage->StateValue() != kLoadDone || !player->IsEquipmentReady())
            return result;
        made = true;
        // The grunts' choices draw on the game's generator, which the stage's load has drawn on a number of
        // times that follows the host's speed: seeded here, the run plays the same on any host.
        CrtSrand(1);
        const Vec3& p = player->position;
        actors->CreateCmnObjNow(kPipeKind, Vec3{p.x + 25.0f, p.y, p.z}, Vec3{0, 0, 0});
        actors->CreateCmnObjNow(kHandGunKind, Vec3{p.x - 25.0f, p.y, p.z}, Vec3{0, 0, 0});
        program_script::CallCommand("NpcAttackFlag", {1});
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        if (grunt == nullptr || grunt->loadState != Actor::kLoaded)
            continue;
        if (seen.insert(grunt).second) {
            grunt->temperament = 0;
            grunt->attackRole = 0;
            grunt->ChangeState(kZakoStateGoToFightLine);
        }
        program_stage::ReportLine(g_cautiousReport, "cautious " + std::to_string(grunt->kind) + " " +
                                                        std::to_string(grunt->stateIndex) + " " +
                                                        std::to_string(grunt->temperament));
        if (InAttack(grunt->stateIndex))
            attacked.insert(grunt->kind);
    }
    if (attacked.size() == 2)
        _exit(0);
    return result;
}

using ProgramCautiousGrunts = ProgramRun;

TEST_F(ProgramCautiousGrunts, ACautiousPipeGruntAndACautiousHandgunGruntInOpenGroundReachAnAttack)
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    RslWriter list;
    list.Table("NPCRSL", CautiousGruntDefinitions());
    program_stage::WriteVisit(folder, data, kOpenStage, program_stage::StageList(kOpenStage, list));
    g_cautiousReport = folder.Path("report.txt");
    g_cautiousGame = GameMainHooks();
    GameHookTable hooks = g_cautiousGame;
    hooks.tick = CautiousTick;
    ASSERT_EQ(Wait(StartWithHooks(kCautiousFrames, hooks)), 0) << folder.Read("errors.txt");

    const std::string report = folder.Read("report.txt");
    for (const int32_t kind : {kPipeKind, kHandGunKind}) {
        int32_t lines = 0, firstTemperament = -1, attackedAt = -1;
        for (const std::string& line : ReportValues(report, "cautious")) {
            int32_t seenKind = 0, state = 0, temperament = 0;
            std::istringstream(line) >> seenKind >> state >> temperament;
            if (seenKind != kind)
                continue;
            if (lines++ == 0)
                firstTemperament = temperament;
            if (attackedAt < 0 && InAttack(state))
                attackedAt = lines;
        }
        ASSERT_GT(lines, 0) << "the grunt of kind " << kind << " came in\n" << report;
        EXPECT_EQ(firstTemperament, 0) << kind << " was cautious\n" << report;
        EXPECT_GT(attackedAt, 0) << "the grunt of kind " << kind << " attacked\n" << report;
    }
}

} // namespace
} // namespace program_cautious
