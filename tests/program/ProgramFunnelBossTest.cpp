// The funnel boss through the program's start-up: once the start-up is done, the class maker the program
// installs builds the boss for its actor kind, in the phase the event bit says; loaded, it starts with its
// corner move and its hidden bind gauge; without its funnel pack (this start-up loads no stage, so its
// effect table holds none) it does not think; given a body and a pack it carries the pack on its back in the
// first phase only, walks toward its corner with the program's frames, and its rotating beams run as the
// program's tasks and end when their state is left.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramActorMaker.h"
#include "ProgramRun.h"
#include "game2/boss/FannelBoss.h"
#include "game2/chrfx/FannnelBeam.h"
#include "game2/chrfx/TubaInter.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "support/GameStartData.h"

namespace program_funnel_boss {
namespace {

GameHookTable g_funnelGame;
std::string g_funnelReport;
bool g_funnelDone = false;

struct FunnelNodeAt {
    const char* name;
    float x, y, z;
};

Model* MakeFunnelModel(std::unique_ptr<Gm2Image>& image, std::initializer_list<FunnelNodeAt> nodes)
{
    Gm2Writer writer;
    writer.roots.push_back(Gm2Node("ROOT"));
    for (const FunnelNodeAt& node : nodes) {
        Gm2Writer::Node made = Gm2Node(node.name);
        made.translation[0] = node.x;
        made.translation[1] = node.y;
        made.translation[2] = node.z;
        writer.roots.push_back(made);
    }
    image = std::make_unique<Gm2Image>(writer.Build(false));
    Model* model = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
    if (model != nullptr)
        model->UpdateMatrices(nullptr, true);
    return model;
}

int LiveFunnelBeams(FannelBoss& boss)
{
    int live = 0;
    for (TaskSlot<FannnelBeam>& slot : boss.funnelBeams)
        live += slot.Live() != nullptr ? 1 : 0;
    return live;
}

// One frame as the actor manager runs it, the reference point kept above the boss as its pre-update keeps
// it on a stage; whether it thought.
bool FunnelFrame(FannelBoss& boss)
{
    boss.navelPosition = {boss.position.x, boss.position.y + 10.0f, boss.position.z};
    const bool thought = boss.Think();
    boss.UpdateTimers();
    boss.UpdateCollisionAndTransform();
    TaskManager::UpdatePass();
    return thought;
}

float GroundDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Once the start-up is done and the MAIN task has its records, for the event bit clear and set: "made" with the bit, whether the maker built
// this class; "phase" with the bit, its phase and life, the state's name
// and whether the bind gauge runs; "still" with whether a think ran without a pack;
// "walk" with whether the pack rides on its back, whether it thought and whether it came nearer its corner
// with a body and a pack; "beams" with the funnel beams alive after the rotating beams' start and a few
// frames, after their state was left, and the beam mode then.
void ReportFunnelBoss(FILE* report, bool bit)
{
    if (bit)
        EventBits::Set(FannelBoss::kPhaseTwoBit);
    else
        EventBits::Clear(FannelBoss::kPhaseTwoBit);
    std::unique_ptr<ManagedActor> made = program_actors::MakeThroughProgram(FannelBoss::kKind);
    auto* boss = dynamic_cast<FannelBoss*>(made.get());
    std::fprintf(report, "made %d %d\n", int(bit), int(boss != nullptr));
    if (boss == nullptr)
        return;
    boss->LoadResources();
    std::fprintf(report, "phase %d %d %.1f %s %d\n", int(bit), boss->phaseTwo, double(boss->life),
                 boss->machine.GetCurrentStateName(), int(boss->bindGauge.Live() != nullptr));
    bool thought = false;
    for (int i = 0; i < 10; ++i)
        thought = FunnelFrame(*boss) || thought;
    std::fprintf(report, "still %d %d\n", int(bit), int(thought));

    std::unique_ptr<Gm2Image> bodyImage, packImage;
    Model* body = MakeFunnelModel(bodyImage, {{"FUNNEL_S", 0, 20, -3},
                                              {"ARMSET", 0, 15, 0},
                                              {"WRISTR", 5, 12, 3},
                                              {"WRISTL", -5, 12, 3}});
    Model* own = boss->model;
    boss->model = body;
    boss->funnelModel = MakeFunnelModel(packImage, {{"FUNNELA", -30, 40, 0},
                                                    {"FUNNELB", 30, 40, 0},
                                                    {"FUNNELC", -30, 40, 30},
                                                    {"FUNNELD", 30, 40, 30},
                                                    {"FUNNELE", -30, 40, -30},
                                                    {"FUNNELF", 30, 40, -30}});
    boss->SetUpParts();
    boss->ChangeState(FannelBoss::kPointMove);
    const Vec3 corner = FannelBoss::kCorners[boss->cornerIndex];
    const float before = GroundDistance(boss->position, corner);
    thought = false;
    for (int i = 0; i < 5; ++i)
        thought = FunnelFrame(*boss) || thought;
    std::fprintf(report, "walk %d %d %d %d\n", int(bit), int(boss->funnelAttached), int(thought),
                 int(GroundDistance(boss->position, corner) < before));

    boss->ChangeState(FannelBoss::kRotBeam);
    for (int i = 0; i < 3; ++i) {
        boss->AfterStateUpdate();
        TaskManager::UpdatePass();
    }
    const int running = LiveFunnelBeams(*boss);
    boss->ChangeState(FannelBoss::kFannelClose);
    boss->AfterStateUpdate();
    std::fprintf(report, "beams %d %d %d %d\n", int(bit), running, LiveFunnelBeams(*boss), boss->beamMode);

    boss->ChangeState(kEnemyRoleHold);
    boss->model = own;
    boss->finished = 1;
    for (int i = 0; i < 3 && !boss->Unload(); ++i) {
    }
    if (body != nullptr)
        Model::Release(body);
}

bool FunnelTick()
{
    const bool result = g_funnelGame.tick();
    // The phase comes from the MAIN task's progress record: wait for it.
    const YbGameTask* main = MainTask::current;
    if (g_funnelDone || GameSystem.startUpState != 900 || main == nullptr || main->progress == nullptr)
        return result;
    g_funnelDone = true;
    FILE* report = std::fopen(g_funnelReport.c_str(), "a");
    if (report == nullptr)
        return result;
    for (const bool bit : {false, true})
        ReportFunnelBoss(report, bit);
    EventBits::Clear(FannelBoss::kPhaseTwoBit);
    std::fclose(report);
    return result;
}

using ProgramFunnelBoss = ProgramRun;

TEST_F(ProgramFunnelBoss, TheInstalledMakerBuildsTheBossInItsPhaseWhichWalksAndFiresItsBeamsInTheProgram)
{
    VfsWriter data;
    AddGameStartData(data);
    // With the sound archive the start-up goes on to the MAIN task, whose record holds the event bits.
    AddResidentSoundArchive(data);
    folder.Write("game/data.vfs", data.Build());
    g_funnelReport = folder.Path("report.txt");
    g_funnelGame = GameMainHooks();
    GameHookTable hooks = g_funnelGame;
    hooks.tick = FunnelTick;
    ASSERT_EQ(Wait(StartWithHooks(120, hooks)), 0);
    const std::string report = folder.Read("report.txt");
    EXPECT_EQ(ReportValues(report, "made"), (std::vector<std::string>{"0 1", "1 1"})) << report;
    EXPECT_EQ(ReportValues(report, "phase"), (std::vector<std::string>{"0 0 120.0 PointMove 1", "1 1 48.0 PointMove 1"}))
        << report;
    // No funnel pack in this start-up: the boss does not think (it stands where it is put).
    EXPECT_EQ(ReportValues(report, "still"), (std::vector<std::string>{"0 0", "1 0"})) << report;
    // With one, the pack rides on its back in the first phase only, and it walks toward its corner.
    EXPECT_EQ(ReportValues(report, "walk"), (std::vector<std::string>{"0 1 1 1", "1 0 1 1"})) << report;
    EXPECT_EQ(ReportValues(report, "beams"), (std::vector<std::string>{"0 6 0 0", "1 6 0 0"})) << report;
}

} // namespace
} // namespace program_funnel_boss
