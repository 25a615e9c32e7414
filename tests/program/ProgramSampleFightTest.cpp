// The sample's grunts fight back, played from the program's start on the sample's data set with only the pad,
// after a save (NEW GAME on the title) and on a first run without one: the sword drawn, then the stick walks
// the player back through the fight's area (which sets the grunts on it) into the wound's area (which leaves it
// little life) and lets go. The player stands there; the grunts close in and a blow takes the rest of its
// life; the game-over screen comes, and the action button on its options (RETRY) brings the player back into
// play with its full life, at the stage's start (the retry's start point), where blows land on it again.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramPadPress.h"
#include "ProgramSampleRun.h"
#include "SampleEntryState.h"
#include "SampleGameDriver.h"
#include "SamplePlayPad.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/Zako.h"
#include "game2/frontend/BwGameover.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_fight {
namespace {

std::string g_fightReport;
GameHookTable g_fightGame;
sample_game::SampleGameDriver g_fightDriver;
int32_t g_fightTick = 0;
// Play ticks since the retry put the player back.
int32_t g_backFor = 0;

// A run whose player never dies, or never comes back, stops here. The grunts' answers are random and their draws
// depend on when their resources loaded: on a busy host a run met grunts that circled the standing player for
// over 8000 ticks before a blow, and ran out of ticks while the retry reloaded the stage.
constexpr int32_t kFightTickLimit = 16000;
constexpr int kFightFrames = 24000;
// The ticks the run watches play after the retry.
constexpr int32_t kWatchAfterRetry = 60;
// The pipe grunt's attack motions.
constexpr int32_t kFirstGruntAttack = 114, kLastGruntAttack = 119;

void FightLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_fightReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each tick:
//   tick N STEP OVER RESULT [LIFE MAXLIFE X Z UNHURTABLE [GX,GZ,MOTION,LIFE]...]
// with the flow's step, the game-over screen's state and result (- - without one) and, while the player
// exists, its life, its place (to a tenth), whether hits are ignored (its death sets that) and each grunt's
// place, motion and life.
void ReportTick(const Player* player)
{
    const YbGameTask* main = MainTask::current;
    const auto* over = static_cast<const BwGameover*>(LiveFrontScreen(FrontScreen::GameOver));
    std::ostringstream line;
    line << "tick " << g_fightTick << " " << (main != nullptr ? main->step : -1) << " ";
    if (over != nullptr)
        line << over->state << " " << over->GetResult();
    else
        line << "- -";
    if (player != nullptr) {
        line << " " << player->life << " " << player->maxLife << " " << std::lround(player->position.x * 10.0f) / 10.0
             << " " << std::lround(player->position.z * 10.0f) / 10.0 << " " << int(player->controlBytes[1]);
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
            if (const Zako* grunt = AsZako(actor))
                line << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                     << grunt->motionId << "," << grunt->life;
    }
    FightLine(line.str());
}

// Walk: the stick takes the player from the start into the wound's area; Stand: it lets go and the player
// stands; Over: the game-over screen runs and the action button is pressed on its options; Back: play again.
enum class Phase { Walk, Stand, Over, Back };
Phase g_phase = Phase::Walk;

// Each entry into play: "entry STATE" (SampleEntryState.h).
sample_game::PlayEntryWatch g_fightEntry;

bool FightTick()
{
    const bool result = g_fightGame.tick();
    if (g_fightEntry.Entered())
        FightLine("entry " + sample_game::EntryState());
    ++g_fightTick;
    Player* playing = g_fightDriver.Step();
    ActorManager* actors = ActorManager::Instance();
    ReportTick(actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr);
    const auto* over = static_cast<const BwGameover*>(LiveFrontScreen(FrontScreen::GameOver));
    if (over != nullptr) {
        g_phase = Phase::Over;
        if (over->state == BwGameover::kStoryMenu && g_fightTick % 10 == 0)
            program_pad::PressNextTick(kGcPadA);
    } else if (g_phase == Phase::Over && playing != nullptr) {
        g_phase = Phase::Back;
        g_backFor = 0;
    }
    if (playing != nullptr && (g_phase == Phase::Walk || g_phase == Phase::Stand) &&
        sample_game::SampleGameDriver::SwordReady(*playing)) {
        const Vec3 wound = {sample_game::kWoundArea.x, playing->position.y, sample_game::kWoundArea.z};
        const float away = std::hypot(wound.x - playing->position.x, wound.z - playing->position.z);
        if (g_phase == Phase::Walk && away > 0.5f * sample_game::kWoundAreaRadius)
            sample_play_pad::SteerToward(*playing, wound);
        else if (g_phase == Phase::Walk)
            g_phase = Phase::Stand;
    }
    if (playing != nullptr && g_phase == Phase::Back && ++g_backFor > kWatchAfterRetry)
        _exit(0);
    if (g_fightTick >= kFightTickLimit)
        _exit(0);
    return result;
}

class ProgramSampleFight : public ProgramSampleEitherStart {
protected:
    std::string Play()
    {
        g_fightReport = folder.Path("report.txt");
        g_fightDriver = sample_game::SampleGameDriver();
        g_fightEntry = sample_game::PlayEntryWatch();
        g_fightTick = 0;
        g_phase = Phase::Walk;
        g_backFor = 0;
        g_fightGame = GameMainHooks();
        GameHookTable hooks = g_fightGame;
        hooks.tick = FightTick;
        EXPECT_EQ(Wait(StartWithHooks(kFightFrames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

// One tick of the report, read back.
struct FightTickLine {
    int32_t step = -1;
    bool overShown = false;
    int32_t overResult = 0;
    bool withPlayer = false;
    float life = 0.0f, maxLife = 0.0f;
    float x = 0.0f, z = 0.0f;
    int32_t unhurtable = 0;
    std::vector<int32_t> gruntMotions;
    std::vector<float> gruntLives;
};

std::vector<FightTickLine> ReadFightTicks(const std::string& report)
{
    std::vector<FightTickLine> ticks;
    for (const std::string& text : ReportValues(report, "tick")) {
        std::istringstream words(text);
        FightTickLine line;
        int32_t number = 0;
        std::string over, result;
        words >> number >> line.step >> over >> result;
        line.overShown = over != "-";
        line.overResult = line.overShown ? std::stoi(result) : 0;
        line.withPlayer = static_cast<bool>(words >> line.life >> line.maxLife >> line.x >> line.z >> line.unhurtable);
        for (std::string grunt; words >> grunt;) {
            // GX,GZ,MOTION,LIFE
            std::vector<std::string> fields;
            std::istringstream parts(grunt);
            for (std::string field; std::getline(parts, field, ',');)
                fields.push_back(field);
            if (fields.size() == 4) {
                line.gruntMotions.push_back(std::stoi(fields[2]));
                line.gruntLives.push_back(std::stof(fields[3]));
            }
        }
        ticks.push_back(line);
    }
    return ticks;
}

TEST_P(ProgramSampleFight, TheGruntsBlowsTakeTheStandingPlayersLifeAndRetryOnTheGameOverScreenBringsItBackWholeToTheStagesStart)
{
    const std::string report = Play();
    const std::vector<FightTickLine> ticks = ReadFightTicks(report);
    ASSERT_FALSE(ticks.empty()) << folder.Read("errors.txt");
    std::vector<float> placedLives;
    bool wounded = false, gruntSwung = false, died = false, overBeforeDeath = false;
    bool overShown = false, retried = false, back = false, gruntsPlacedAgain = false;
    // How far from the stage's start the player fell; after the retry, the play ticks away from it and those
    // on which hits were still ignored.
    float fellAway = 0.0f;
    int32_t playAfterRetry = 0, awayAfterRetry = 0, unhurtableAfterRetry = 0;
    const auto fromStart = [](const FightTickLine& t) {
        return std::hypot(t.x - sample_game::kPlayerStart.x, t.z - sample_game::kPlayerStart.z);
    };
    for (const FightTickLine& t : ticks) {
        if (placedLives.empty() && !t.gruntLives.empty())
            placedLives = t.gruntLives;
        for (int32_t motion : t.gruntMotions)
            gruntSwung = gruntSwung || (motion >= kFirstGruntAttack && motion <= kLastGruntAttack);
        if (t.withPlayer && !retried) {
            wounded = wounded || (t.step == 48 && t.life == sample_game::kWoundedLife);
            if (!died && wounded && t.life <= 0.0f)
                fellAway = fromStart(t);
            died = died || (wounded && t.life <= 0.0f);
        }
        overBeforeDeath = overBeforeDeath || (t.overShown && !died);
        overShown = overShown || (t.overShown && t.step == 50);
        retried = retried || t.overResult == BwGameover::kResultRetry;
        if (t.withPlayer && retried && t.step == 48) {
            back = back || (t.life == t.maxLife && t.maxLife > sample_game::kWoundedLife);
            gruntsPlacedAgain = gruntsPlacedAgain || (!t.gruntLives.empty() && t.gruntLives == placedLives);
            ++playAfterRetry;
            awayAfterRetry += fromStart(t) > 0.5f;
            unhurtableAfterRetry += t.unhurtable != 0;
        }
    }
    ASSERT_FALSE(placedLives.empty()) << report;
    EXPECT_TRUE(wounded) << "the wound's area left the player its little life\n" << report;
    EXPECT_TRUE(gruntSwung) << "the armed grunts swung at the player\n" << report;
    EXPECT_TRUE(died) << "and a blow ended it\n" << report;
    EXPECT_FALSE(overBeforeDeath) << report;
    EXPECT_TRUE(overShown) << "the game-over screen came\n" << report;
    EXPECT_TRUE(retried) << "the action button on its options chose RETRY\n" << report;
    EXPECT_TRUE(back) << "which brought the player back into play with its full life\n" << report;
    EXPECT_GT(fellAway, 20.0f) << "the player fell far from the stage's start\n" << report;
    EXPECT_GT(playAfterRetry, 0) << report;
    EXPECT_EQ(awayAfterRetry, 0) << "the retry's start point put it back at the stage's start, its checkpoint\n"
                                 << report;
    EXPECT_EQ(unhurtableAfterRetry, 0) << "where blows land on it again\n" << report;
    EXPECT_TRUE(gruntsPlacedAgain) << "on the stage started again, its grunts placed anew\n" << report;

    // The retry enters play as the way in of the run's start did, its display enabled again, but for the
    // sword, which the retry leaves drawn and lit with its shows under way, and the camera's mode, which comes
    // back to the player's as the shows end: the player the game over left is not built anew. The actor
    // manager's record of the display-enable byte (its flags' bit 2 and hudShown) still holds the byte its last
    // step saw, the park's clear byte on the way in and the set one before the game over; its first step in
    // play makes them agree.
    const std::vector<std::string> entries = ReportValues(report, "entry");
    ASSERT_EQ(entries.size(), 2u) << report;
    std::string others;
    std::istringstream differences(sample_game::EntryDifferences(entries[0], entries[1]));
    for (std::string line; std::getline(differences, line);) {
        bool given = false;
        for (const char* field : {"  sword ", "  camera ", "  manager-flags ", "  hud-shown "})
            given = given || line.rfind(field, 0) == 0;
        if (!given)
            others += line + "\n";
    }
    EXPECT_EQ(others, "") << entries[0] << "\n" << entries[1];
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleFight, BothSampleStarts(), SampleStartTestName);

} // namespace
} // namespace program_sample_fight
