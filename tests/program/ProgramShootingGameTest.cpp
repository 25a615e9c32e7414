// The shooting mini-game in the running program: the start-up installs the game's task class, the motel
// room's video menu makes it when the game is chosen, the task reads "BJ/BJ.RSL" from the data archive onto
// the title with the save header's ranking, and leaving from the title writes the ranking back into the
// save header, ends the task and hands the room back to the menu. Played from the title with the pad, a
// schedule that opens with the second boss shows its pods: each frame draws every pod that is not faded out
// as the game's own picture where the pod is, turned by its spin and faded by its alpha.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramPadPress.h"
#include "ProgramRun.h"
#include "ProgramScriptCommand.h"
#include "ProgramStageVisit.h"
#include "game2/jobmission/berry/BerryBossTwo.h"
#include "game2/jobmission/berry/BerryGame.h"
#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/jobmission/berry/ZidirorUdave.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/WmMenuManagerMotelVideo.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/task/TaskRegistry.h"
#include "support/game2/BerryListWriter.h"
#include "support/game2/ShopDataWriter.h"

namespace program_shooting {
namespace {

GameHookTable g_shootingGame;
std::string g_shootingReport;
constexpr const char* kShootingStage = "STG3001";
constexpr int32_t kVideoMenuKind = 5; // room menu 2 through the opener
constexpr uint32_t kGameEntryCode = 11443;
constexpr int32_t kLeftScore = 4242;

TaskCreate g_realCreate = nullptr;
TaskHandle g_made;

void ShootingLine(const std::string& line)
{
    program_stage::ReportLine(g_shootingReport, line);
}

// The registry's entry as installed, noting the task it makes.
Task* NotingCreate()
{
    Task* task = g_realCreate();
    g_made = TaskHandle(task);
    ShootingLine("shoot-made " + std::to_string(task != nullptr ? task->classIndex : -1));
    return task;
}

// Once the motel room exists and the player is ready: the room's video menu, opened once (the registry's
// create entry then noted); null before.
WmMenuManagerMotelVideo* VideoMenu()
{
    static program_stage::VisitSteps steps;
    static bool opened = false;
    steps.Advance(kShootingStage, true);
    auto* room = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick);
    if (room == nullptr || MainPortSet.player == nullptr || !MainPortSet.player->IsReady())
        return nullptr;
    if (!opened) {
        opened = true;
        g_realCreate = TaskRegistry[ZidirorUdave::kClassIndex].create;
        ShootingLine("shoot-install " + std::to_string(g_realCreate == &ZidirorUdave::Create));
        if (g_realCreate != nullptr)
            TaskRegistry[ZidirorUdave::kClassIndex].create = NotingCreate;
        program_script::CallCommand("CallShop", {kVideoMenuKind});
    }
    return dynamic_cast<WmMenuManagerMotelVideo*>(room->Menu());
}

// Chooses the game's entry once the video menu browses.
void ChooseTheGame(WmMenuManagerMotelVideo& tv)
{
    static bool chosen = false;
    if (chosen || tv.timer.state != WmMenuManagerMotelVideo::kBrowsing)
        return;
    for (int32_t i = 0; i < tv.itemRowCount[0]; ++i) {
        if (tv.itemRows[0][i].code == kGameEntryCode) {
            chosen = true;
            tv.OnDecide(0, i);
        }
    }
}

// Each tick once the motel room exists and the player is ready:
//   shoot-install K            the registry's create entry is the game's (once)
//   shoot-made C               the task class the video menu made
//   shoot-title S H            once the game's title takes input: its sub-state and high score
//   shoot-back W               once the task has ended: the save header's first score
//   shoot-menu S               then, once the video menu has left its waiting state: that state
bool ShootingTick()
{
    const bool result = g_shootingGame.tick();
    static bool left = false, back = false, returned = false;
    WmMenuManagerMotelVideo* tv = returned ? nullptr : VideoMenu();
    if (tv == nullptr)
        return result;
    if (back) {
        if (tv->timer.state != WmMenuManagerMotelVideo::kGamePlaying) {
            returned = true;
            ShootingLine("shoot-menu " + std::to_string(tv->timer.state));
        }
        return result;
    }
    ChooseTheGame(*tv);
    auto* game = g_made.IsValid() ? static_cast<ZidirorUdave*>(g_made.task) : nullptr;
    if (!left && game != nullptr && game->game != nullptr && game->game->mode == BerryGame::kTitle &&
        game->game->subState == 4) {
        left = true;
        ShootingLine("shoot-title " + std::to_string(game->game->subState) + " " +
                     std::to_string(game->game->highScore));
        game->game->ranking.Insert(0, 2, kLeftScore, "PRG");
        game->game->subState = 12;
    }
    if (left && !g_made.IsValid() && MainTask::current != nullptr && MainTask::current->saveHeader != nullptr) {
        back = true;
        int32_t first = 0;
        std::memcpy(&first, MainTask::current->saveHeader + RankingTable::kHeaderOffset + 4, 4);
        ShootingLine("shoot-back " + std::to_string(first));
    }
    return result;
}

// The motel's stage with the item records the video menu lists (the game's entry among them).
std::string ShootingStageList()
{
    constexpr uint32_t kItemBytes = 22000;
    Bytes items(kItemBytes, 0);
    for (uint32_t at = 0; at + 32 <= kItemBytes; at += 32)
        ShopDataWriter::PutRecord(items, at, {"", 0, 0, -1});
    ShopDataWriter::PutRecord(items, 179 * 32, {"GAME", kGameEntryCode, 0, 99});
    RslWriter list;
    list.Table("SHOP_DATA", ShopDataWriter::MenuShopTable(items));
    return program_stage::StageList(kShootingStage, list);
}

void WriteShootingData(TempFolder& folder, const BerryListWriter& game = BerryListWriter())
{
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    data.AddFile("BJ/BJ.RSL", program_stage::Text(game.Build()));
    program_stage::WriteVisit(folder, data, kShootingStage, ShootingStageList());
}

// The program's world of the game, its flat squares noted as they pass on.
class NotingBerryWorld final : public BerryWorld {
public:
    struct Square {
        GcTexture* texture;
        Vec3 centre;
        float angle;
        uint32_t rgba;
    };

    explicit NotingBerryWorld(BerryWorld& inner) : inner(inner) {}
    void Explode(const Vec3& at, float size) override { inner.Explode(at, size); }
    bool InView(const Vec3& point) override { return inner.InView(point); }
    void DrawFlatSquare(GcTexture* texture, const Vec3& centre, float size, float angle, uint32_t rgba) override
    {
        squares.push_back({texture, centre, angle, rgba});
        inner.DrawFlatSquare(texture, centre, size, angle, rgba);
    }
    void DrawSprite(GcTexture* texture, float x, float y) override { inner.DrawSprite(texture, x, y); }
    void FillRect(uint32_t rgba, float x0, float y0, float x1, float y1) override { inner.FillRect(rgba, x0, y0, x1, y1); }
    void DrawCaption(const char* text, float y) override { inner.DrawCaption(text, y); }
    float ScreenWidth() override { return inner.ScreenWidth(); }
    void SetFog(bool on) override { inner.SetFog(on); }
    float DrawText(const char* text, int32_t font, float x, float y, uint32_t rgba, float scale) override
    {
        return inner.DrawText(text, font, x, y, rgba, scale);
    }
    float MeasureText(const char* text, int32_t font, float scale) override { return inner.MeasureText(text, font, scale); }
    void DrawSpriteUV(GcTexture* texture, uint32_t rgba, float x0, float y0, float x1, float y1, float u0, float v0,
                      float u1, float v1) override
    {
        inner.DrawSpriteUV(texture, rgba, x0, y0, x1, y1, u0, v0, u1, v1);
    }
    void DrawFrame(uint32_t rgba, float x0, float y0, float x1, float y1) override { inner.DrawFrame(rgba, x0, y0, x1, y1); }
    int32_t Language() override { return inner.Language(); }
    BerryPerspective Perspective() override { return inner.Perspective(); }
    void SetPerspective(const BerryPerspective& perspective) override { inner.SetPerspective(perspective); }
    void SetCamera(const Vec3& eye, const Vec3& target, const Vec3& up) override { inner.SetCamera(eye, target, up); }
    void FlushModelLists() override { inner.FlushModelLists(); }
    void SetClearColour(float r, float g, float b) override { inner.SetClearColour(r, g, b); }

    BerryWorld& inner;
    std::vector<Square> squares;
};

// The pods as the last update left them, which the next frame's draw shows.
struct PodSeen {
    Vec3 position;
    float spin;
    uint32_t alpha;
};

// Once the game runs: on its title and difficulty menus and on the ship select the shoot button is pressed
// until the menu moves on; in play the ship is kept from harm, and each tick with the second boss gives
//   pods PHASE SHOWN DRAWN MATCH
// with the boss's phase, the pods the last update left with some alpha, the pod pictures this tick's draw
// drew (flat squares of the pods' picture) and whether each drawn one is where a shown pod was, with its spin
// and alpha.
bool BossTwoTick()
{
    const bool result = g_shootingGame.tick();
    static NotingBerryWorld* noting = nullptr;
    static std::vector<PodSeen> seen;
    static int32_t ticks = 0;
    if (WmMenuManagerMotelVideo* tv = VideoMenu())
        ChooseTheGame(*tv);
    auto* task = g_made.IsValid() ? static_cast<ZidirorUdave*>(g_made.task) : nullptr;
    BerryGame* game = task != nullptr ? task->game.get() : nullptr;
    if (game == nullptr)
        return result;
    ++ticks;
    const bool onMenu = (game->mode == BerryGame::kTitle && (game->subState == 4 || game->subState == 8)) ||
                        (game->mode == BerryGame::kShipSelect && game->subState == 4);
    if (onMenu && ticks % 4 == 0)
        program_pad::PressNextTick(BerryGame::kShoot);
    if (game->mode != BerryGame::kPlay || game->stage == nullptr)
        return result;
    game->stage->ship.untouchable = 1;
    if (noting == nullptr) {
        noting = new NotingBerryWorld(GetBerryWorld());
        SetBerryWorld(noting);
    }
    BerryBossTwo* boss = nullptr;
    for (BerryActor* actor = game->stage->actors.First(); actor != nullptr; actor = actor->next)
        if (auto* two = dynamic_cast<BerryBossTwo*>(actor))
            boss = two;
    if (boss != nullptr) {
        GcTexture* picture = game->stage->actors.Texture(BerryBossTwo::kPodTexture);
        int32_t drawn = 0;
        bool match = picture != nullptr;
        for (const NotingBerryWorld::Square& square : noting->squares) {
            if (square.texture != picture)
                continue;
            ++drawn;
            bool found = false;
            for (const PodSeen& pod : seen)
                found = found || (square.centre.x == pod.position.x && square.centre.z == pod.position.z &&
                                  square.angle == pod.spin && square.rgba == (0xFFFFFF00u | pod.alpha));
            match = match && found;
        }
        ShootingLine("pods " + std::to_string(boss->bossPhase) + " " + std::to_string(seen.size()) + " " +
                     std::to_string(drawn) + " " + std::to_string(match));
        seen.clear();
        for (const BerryBossTwo::Pod& pod : boss->pods)
            if (uint32_t(pod.alpha) != 0)
                seen.push_back({pod.position, pod.spin, uint32_t(pod.alpha)});
        if (boss->bossPhase == BerryBossTwo::kPodFire)
            _exit(0);
    }
    noting->squares.clear();
    return result;
}

using ProgramShootingGame = ProgramRun;

TEST_F(ProgramShootingGame, TheVideoMenuMakesTheGameWhichLoadsItsListAndWritesTheRankingBackWhenLeft)
{
    WriteShootingData(folder);
    g_shootingReport = folder.Path("report.txt");
    g_shootingGame = GameMainHooks();
    GameHookTable hooks = g_shootingGame;
    hooks.tick = ShootingTick;
    ASSERT_EQ(Wait(StartWithHooks(500, hooks)), 0);
    const std::string report = folder.Read("report.txt");

    EXPECT_EQ(ReportOne(report, "shoot-install"), "1") << report;
    EXPECT_EQ(ReportOne(report, "shoot-made"), std::to_string(ZidirorUdave::kClassIndex)) << report;
    EXPECT_EQ(ReportOne(report, "shoot-title"), "4 5100") << "the fresh header's ranking\n" << report;
    EXPECT_EQ(ReportOne(report, "shoot-back"), std::to_string(kLeftScore)) << report;
    const std::string menu = ReportOne(report, "shoot-menu");
    EXPECT_TRUE(menu == std::to_string(WmMenuManagerMotelVideo::kGameBack) ||
                menu == std::to_string(WmMenuManagerMotelVideo::kReward) ||
                menu == std::to_string(WmMenuManagerMotelVideo::kReturned))
        << "the room is handed back\n" << report;
}

TEST_F(ProgramShootingGame, TheSecondBossPodsAreDrawnAsTheGamesPictureWhereTheyFlyWhileShown)
{
    BerryListWriter game;
    // The second boss at once, low enough to have entered: its first attack, then its pods fly out.
    game.schedule = "0,8,0,-29,0\r\n";
    WriteShootingData(folder, game);
    g_shootingReport = folder.Path("report.txt");
    g_shootingGame = GameMainHooks();
    GameHookTable hooks = g_shootingGame;
    hooks.tick = BossTwoTick;
    ASSERT_EQ(Wait(StartWithHooks(2500, hooks)), 0) << folder.Read("errors.txt");
    const std::string report = folder.Read("report.txt");
    const std::vector<std::string> pods = ReportValues(report, "pods");
    ASSERT_FALSE(pods.empty()) << "the second boss never came\n" << report;
    int32_t hiddenTicks = 0, shownTicks = 0;
    for (const std::string& line : pods) {
        std::istringstream words(line);
        int32_t phase = -1, shown = -1, drawn = -1, match = -1;
        words >> phase >> shown >> drawn >> match;
        EXPECT_EQ(drawn, shown) << "every shown pod and nothing else: " << line << "\n" << report;
        EXPECT_EQ(match, 1) << line << "\n" << report;
        hiddenTicks += shown == 0 ? 1 : 0;
        shownTicks += shown == 2 ? 1 : 0;
    }
    EXPECT_GT(hiddenTicks, 100) << "the first attack, pods hidden\n" << report;
    EXPECT_GT(shownTicks, 10) << "the pods flying out\n" << report;
}

} // namespace
} // namespace program_shooting
