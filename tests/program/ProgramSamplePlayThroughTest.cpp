// The sample game played as a player plays it, from the program's start on the sample's data set with only the
// pad: NEW GAME on the title and the sword drawn in the battle's area, then one errand a run: the stick steered
// toward a grunt as the camera shows it and the slash button tapped until the grunt is dead; the menu button
// pressed in play and the pause menu's words read back from the system-text items on screen; a slash and the
// melee button, which grab and throw a grunt; a walk into the stage's event area and the action button there; or
// a walk into the exit to the boss's arena, and there to the boss, slashing until a hit lands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramPadPress.h"
#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleGrunts.h"
#include "SamplePlayPad.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/Zako.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/YbInGameMenu.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_play {
namespace {

using sample_play_pad::SteerToward;
using sample_play_pad::TapNextTick;

GameHookTable g_playGame;
std::string g_playReport;
sample_game::SampleGameDriver g_playDriver;
int32_t g_readyAt = 0;
// What the run does once the sword is out.
enum class Errand { Fight, Pause, Grab, Area, Boss, Arena };
Errand g_errand = Errand::Fight;

// A run that never gets the sword out or never finishes its errand stops here.
constexpr int32_t kPlayTickLimit = 1500;
constexpr int kPlayFrames = 4000;
// The boss's run walks across the stage, changes it and walks again: it may take longer.
constexpr int32_t kBossTickLimit = 3000;
constexpr int kBossFrames = 6000;
// Nearer than this the player slashes at the boss, whose body is wider than a grunt's.
constexpr float kBossReach = 13.5f;
// The ticks the boss is watched after its life first fell.
constexpr int32_t kWatchAfterHit = 30;
// Nearer than this (units, on the ground) the player stops walking and slashes: the two bodies touch at about 9.
constexpr float kSlashReach = 11.0f;
// Ticks between slash taps: a swing, and time for the next.
constexpr int32_t kTapEvery = 14;
// The ticks the grab's run may last after the sword is out, and the ticks it is watched after the throw let go.
constexpr int32_t kGrabTicks = 900;
constexpr int32_t kWatchAfterThrow = 30;
// Nearer than this (units, on the ground) the close grab takes a grunt.
constexpr float kCloseGrabReach = 18.0f;
// The ticks after a slash's wound by which the grunt has begun its answer to it (a guard, a blow or a step back).
constexpr int32_t kWoundAnswerTicks = 3;
// The ticks the event area's run lasts after the sword is out.
constexpr int32_t kAreaTicks = 400;
// The player's motion of the close grab's throw.
constexpr int32_t kCloseThrowMotion = 110;
// A grunt's life state once its death has begun.
constexpr int32_t kGruntDying = 2;
// The ticks a dead grunt is watched after its life ran out.
constexpr int32_t kWatchAfterDeath = 90;

void PlayLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_playReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Each play tick once the sword is out:
//   fight N SLASH X Z MAIN/MOTION [GX,GZ,LIFE,LIFESTATE]...
// with whether a slash plays, the player's position (rounded), main state and motion, and each listed grunt's
// position, life and life state. The stick takes the player to the nearest live grunt: until the first
// slash plays, to a little way off it, where the slash button opens the plain combo (nearer, the button would
// pull the grunt into the counter step); after it, within reach, where the button goes on slashing or counters.
// The run ends kWatchAfterDeath ticks after a grunt's life has run out.
void FightTick(Player& player, int32_t since)
{
    static int32_t diedAt = 0;
    static bool slashed = false;
    if (since == 0) {
        diedAt = 0;
        slashed = false;
    }
    slashed = slashed || player.IsSlashAttackMotion();
    std::ostringstream line;
    line << "fight " << since << " " << int(player.IsSlashAttackMotion()) << " " << std::lround(player.position.x)
         << " " << std::lround(player.position.z) << " " << player.mainState << "/" << player.motionId;
    bool anyDead = false;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor)) {
            line << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                 << grunt->life << "," << int(grunt->lifeState);
            anyDead = anyDead || grunt->life <= 0.0f;
        }
    PlayLine(line.str());
    if (anyDead && diedAt == 0)
        diedAt = since;
    if (diedAt != 0 && since - diedAt >= kWatchAfterDeath)
        _exit(0);
    if (diedAt != 0)
        return;
    const Zako* grunt = sample_game::NearestLiveGrunt(player);
    if (grunt == nullptr)
        return;
    const float d = std::hypot(grunt->position.x - player.position.x, grunt->position.z - player.position.z);
    if (!slashed) {
        if (sample_game::StandToOpenACombo(player, grunt->position) && since % kTapEvery == 0)
            TapNextTick(kGcPadY);
    } else if (d > kSlashReach) {
        SteerToward(player, grunt->position);
    } else if (since % kTapEvery == 0) {
        TapNextTick(kGcPadY);
    }
}

// The pause menu the display holds, while it lives; else null.
const YbInGameMenu* LivePauseMenu()
{
    ActorManager* actors = ActorManager::Instance();
    const auto* display = actors != nullptr ? dynamic_cast<const ScreenStatus*>(actors->hud) : nullptr;
    return display != nullptr && display->pauseMenuHandle.IsValid()
               ? dynamic_cast<const YbInGameMenu*>(display->pauseMenu)
               : nullptr;
}

// Some ticks after the sword is out the menu button is pressed (again until the player takes it); every
// tick after
//   words N MAIN T|T|...
// with the player's main state and the texts of the system-text items on screen: those the system-text task
// holds and the pause menu's own labels, which it draws itself. The run ends 60 ticks after the menu took
// the player.
void PauseTick(Player& player, int32_t since)
{
    static int32_t openAt = 0;
    if (since == 0)
        openAt = 0;
    if (openAt == 0 && since >= 20 && since % 10 == 0)
        program_pad::PressNextTick(kGcPadStartAgain);
    if (openAt == 0 && player.mainState == 6)
        openAt = since;
    std::string texts;
    if (const GSysMes* sysMes = DaRidiziVude::sysMes)
        for (const GSysMes::Item* item = sysMes->Items(); item != nullptr; item = item->next)
            if (item->text != nullptr)
                texts += std::string(item->text) + "|";
    if (const YbInGameMenu* menu = LivePauseMenu())
        for (int32_t i = 0; i < menu->LabelCount(); ++i)
            if (menu->Label(i).text != nullptr)
                texts += std::string(menu->Label(i).text) + "|";
    PlayLine("words " + std::to_string(since) + " " + std::to_string(player.mainState) + " " + texts);
    if (openAt != 0 && since - openAt >= 60)
        _exit(0);
}

// Rounds of a blow and the melee button until the grab: with the player free, walks to the nearest grunt and
// within reach taps the melee button, whose blow opens the plain combo on it (the slash button there would
// pull the grunt into the counter step); during the blow, once it has wounded the grunt and the grunt has
// answered the wound, taps the melee button every other tick while the grunt is within the close grab's reach
// and not stepping away, so the melee queued at the swing's end grabs and throws it. A wounded grunt may step
// back from the blow, or a queued melee may still find it out of reach and land a blow instead: the next round
// walks up to it again and strikes anew. Each tick
//   grab N MOTION HELD [GX,GZ,LIFE,MOTION]...
// with the player's motion, whether it holds an actor, and each grunt's place, life and motion. The run ends
// kWatchAfterThrow ticks after the throw let go.
void GrabTick(Player& player, int32_t since)
{
    static int32_t slashedAt = 0, woundedAt = 0, letGoAt = 0;
    static float lifeAtSlash = 0.0f;
    static bool held = false;
    if (since == 0) {
        slashedAt = -kTapEvery;
        woundedAt = letGoAt = 0;
        lifeAtSlash = 0.0f;
        held = false;
    }
    std::ostringstream line;
    line << "grab " << since << " " << player.motionId << " " << int(player.grabbedActor != nullptr);
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor))
            line << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                 << grunt->life << "," << grunt->motionId;
    PlayLine(line.str());
    held = held || player.grabbedActor != nullptr;
    if (held && letGoAt == 0 && player.grabbedActor == nullptr)
        letGoAt = since;
    if (since > kGrabTicks || (letGoAt != 0 && since - letGoAt >= kWatchAfterThrow))
        _exit(0);
    const Zako* grunt = sample_game::NearestLiveGrunt(player);
    if (grunt == nullptr || held)
        return;
    const float d = std::hypot(grunt->position.x - player.position.x, grunt->position.z - player.position.z);
    if (!player.IsBusyMotion()) {
        if (d > kSlashReach) {
            SteerToward(player, grunt->position);
        } else if (since - slashedAt >= kTapEvery) {
            TapNextTick(kGcPadB);
            slashedAt = since;
            lifeAtSlash = grunt->life;
            woundedAt = 0;
        }
        return;
    }
    // The grunt answers a wound on its own next think: until then a step back may still be coming.
    if (grunt->life < lifeAtSlash && woundedAt == 0)
        woundedAt = since;
    if (woundedAt != 0 && since - woundedAt >= kWoundAnswerTicks && grunt->stateIndex != kZakoStateEvacuate &&
        d < kCloseGrabReach && since % 2 == 0)
        TapNextTick(kGcPadB);
}

// Walks to the stage's event area aside (its function waits for the action button) and, well inside it,
// presses the action button every 10 ticks. Each tick
//   area N DISTANCE BIT
// with the player's distance to the area's centre (tenths, rounded) and whether the area's event bit is set.
void AreaTick(Player& player, int32_t since)
{
    const Vec3 centre = {sample_game::kEventArea.x, player.position.y, sample_game::kEventArea.z};
    const float d = std::hypot(centre.x - player.position.x, centre.z - player.position.z);
    PlayLine("area " + std::to_string(since) + " " + std::to_string(std::lround(10.0f * d)) + " " +
             std::to_string(int(EventBits::Check(sample_game::kEventAreaBit))));
    if (since > kAreaTicks)
        _exit(0);
    if (d > 0.5f * sample_game::kEventAreaRadius)
        SteerToward(player, centre);
    else if (since % 10 == 0)
        program_pad::PressNextTick(kGcPadA);
}

// The stage the stage manager has loaded ("-" while none or while loading).
std::string LoadedStage()
{
    const std::string name = sample_game::LoadedStageName();
    return name.empty() ? std::string("-") : name;
}

// The boss the actor manager runs; null when none.
const Actor* LiveBoss()
{
    for (const Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (actor->kind == sample_game::kBossKind)
            return actor;
    return nullptr;
}

// On the first stage the stick walks the player into the exit to the boss's arena; once the arena is loaded,
// to the boss, and within reach the slash button is tapped. Each play tick
//   boss N STAGE X Z MAIN/MOTION SWORD [BX,BZ,LIFE,LIFESTATE STATENAME]
// with the loaded stage, the player's position (rounded), main state and motion, the sword as three digits
// (drawn, lit, a show of drawing or putting it away runs),
// and the boss's position, life, life state and the name of its machine's state while it exists. The run ends kWatchAfterHit ticks after
// the boss's life first fell.
void BossTick(Player& player, int32_t since)
{
    static int32_t hitAt = 0;
    static float firstLife = -1.0f;
    if (since == 0) {
        hitAt = 0;
        firstLife = -1.0f;
    }
    const std::string stage = LoadedStage();
    const Actor* boss = LiveBoss();
    std::ostringstream line;
    line << "boss " << since << " " << stage << " " << std::lround(player.position.x) << " "
         << std::lround(player.position.z) << " " << player.mainState << "/" << player.motionId << " "
         << int(player.bladeDrawn != 0) << int(player.bladeLit != 0)
         << int(player.igniteSequenceActive != 0 || player.sheatheSequenceActive != 0);
    if (boss != nullptr) {
        const auto* enemy = dynamic_cast<const EnemyBase*>(boss);
        line << " " << std::lround(boss->position.x) << "," << std::lround(boss->position.z) << "," << boss->life
             << "," << boss->lifeState << " " << (enemy != nullptr ? enemy->machine.GetCurrentStateName() : "-");
        if (firstLife < 0.0f)
            firstLife = boss->life;
        if (hitAt == 0 && boss->life < firstLife)
            hitAt = since;
    }
    PlayLine(line.str());
    if (hitAt != 0 && since - hitAt >= kWatchAfterHit)
        _exit(0);
    if (stage == sample_game::kStage) {
        SteerToward(player, {sample_game::kExitArea.x, player.position.y, sample_game::kExitArea.z});
        return;
    }
    if (stage != sample_game::kBossStage || boss == nullptr || hitAt != 0)
        return;
    const float d = std::hypot(boss->position.x - player.position.x, boss->position.z - player.position.z);
    if (d > kBossReach)
        SteerToward(player, boss->position);
    else if (since % kTapEvery == 0)
        TapNextTick(kGcPadY);
}

// The grunts the arena's run makes around the player, as the fight benchmark makes them, the ticks the arena
// is watched at least, and the ticks the grunts are given to load: their resources load on the loader's
// threads, which a busy host may hold back for many ticks, so past the watch the run waits for the loads and
// only a load that never ends meets the limit.
constexpr int32_t kArenaGrunts = 3;
constexpr int32_t kArenaWatchTicks = 60;
constexpr int32_t kArenaLoadTickLimit = 1200;

// The driver has taken the player straight on to the boss's arena; the actor manager makes kArenaGrunts pipe
// grunts on a ring around the player at once, and once kArenaWatchTicks have passed and they have all loaded
// (or kArenaLoadTickLimit ticks later)
//   arena STAGE SWORD BOSSLIFE MADE GRUNTS LOADED
// with the loaded stage, whether the sword is out, the boss's life (-1 without one), the grunts made, the grunts
// on the stage and how many of them loaded their resources.
void ArenaTick(Player& player, int32_t since)
{
    static int32_t made = 0;
    if (since == 0) {
        made = 0;
        ActorManager* actors = ActorManager::Instance();
        for (int32_t i = 0; i < kArenaGrunts && actors != nullptr; ++i) {
            const float angle = 6.2831853f * float(i) / float(kArenaGrunts);
            const Vec3 at{player.position.x + 30.0f * std::cos(angle), player.position.y,
                          player.position.z + 30.0f * std::sin(angle)};
            made += actors->CreateCmnObjNow(sample_game::kGruntKind, at, Vec3{0, 0, 0}) != nullptr;
        }
    }
    int32_t grunts = 0, loaded = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor)) {
            ++grunts;
            loaded += grunt->loadState == Actor::kLoaded;
        }
    if (since < kArenaWatchTicks || (loaded < made && since < kArenaLoadTickLimit))
        return;
    const Actor* boss = LiveBoss();
    std::ostringstream line;
    line << "arena " << LoadedStage() << " " << int(sample_game::SampleGameDriver::SwordReady(player)) << " "
         << (boss != nullptr ? boss->life : -1.0f) << " " << made << " " << grunts << " " << loaded;
    PlayLine(line.str());
    _exit(0);
}

// The ticks the run may take in all, the sample's start-up and stage loads included.
int32_t g_tickLimit = 0;

// Each tick until the errand begins whose words differ from the last tick's:
//   where TICK PLAYTICK WORDS
// with the ticks run so far (play's and all) and the driver's words for where the run stands; and at a limit
//   stopped TICK PLAYTICK WORDS
// so that a run that ends without its errand's lines shows where it stopped.
void WhereTick(int32_t ticks)
{
    static std::string last;
    if (g_readyAt != 0)
        return;
    std::string words = g_playDriver.Where();
    if (words == last)
        return;
    PlayLine("where " + std::to_string(ticks) + " " + std::to_string(g_playDriver.PlayTicks()) + " " + words);
    last = std::move(words);
}

[[noreturn]] void StopAtLimit(int32_t ticks)
{
    PlayLine("stopped " + std::to_string(ticks) + " " + std::to_string(g_playDriver.PlayTicks()) + " " +
             g_playDriver.Where());
    _exit(0);
}

bool PlayTick()
{
    static int32_t ticks = 0;
    const bool result = g_playGame.tick();
    ++ticks;
    WhereTick(ticks);
    if (ticks >= g_tickLimit)
        StopAtLimit(ticks);
    Player* player = g_playDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_playDriver.PlayTicks();
    if (g_readyAt == 0 && sample_game::SampleGameDriver::SwordReady(*player))
        g_readyAt = tick;
    if (g_readyAt != 0) {
        if (g_errand == Errand::Fight)
            FightTick(*player, tick - g_readyAt);
        else if (g_errand == Errand::Area)
            AreaTick(*player, tick - g_readyAt);
        else if (g_errand == Errand::Grab)
            GrabTick(*player, tick - g_readyAt);
        else if (g_errand == Errand::Boss)
            BossTick(*player, tick - g_readyAt);
        else if (g_errand == Errand::Arena)
            ArenaTick(*player, tick - g_readyAt);
        else
            PauseTick(*player, tick - g_readyAt);
    }
    if (tick >= (g_errand == Errand::Boss || g_errand == Errand::Arena ? kBossTickLimit : kPlayTickLimit))
        StopAtLimit(ticks);
    return result;
}

class ProgramSamplePlayThrough : public ProgramSampleRun {
protected:
    std::string Play(Errand errand)
    {
        g_playReport = folder.Path("report.txt");
        g_playDriver = sample_game::SampleGameDriver();
        if (errand == Errand::Arena)
            g_playDriver.GoToBossArena();
        g_readyAt = 0;
        g_errand = errand;
        g_playGame = GameMainHooks();
        GameHookTable hooks = g_playGame;
        hooks.tick = PlayTick;
        const bool longRun = errand == Errand::Boss || errand == Errand::Arena;
        const int frames = longRun ? kBossFrames : kPlayFrames;
        // The run's own limit comes a tick before the program's, so that it can say where it stopped.
        g_tickLimit = frames - 1;
        EXPECT_EQ(Wait(StartWithHooks(frames, hooks)), 0)
            << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

TEST_F(ProgramSamplePlayThrough, TheStickWalksThePlayerToAGruntWhoseLifeTheSlashesTakeUntilItDies)
{
    const std::string report = Play(Errand::Fight);
    const std::vector<std::string> ticks = ReportValues(report, "fight");
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << report << folder.Read("errors.txt");
    // Per tick: slashing, the player, then each grunt's place, life and life state.
    float firstLife = -1.0f;
    bool slashed = false, lifeFell = false, died = false, dying = false;
    for (const std::string& text : ticks) {
        std::istringstream words(text);
        int32_t since = 0, slash = 0;
        long x = 0, z = 0;
        std::string stateAndMotion;
        words >> since >> slash >> x >> z >> stateAndMotion;
        slashed = slashed || slash != 0;
        for (std::string grunt; words >> grunt;) {
            // X,Z,LIFE,LIFESTATE
            const size_t lifeAt = grunt.find(',', grunt.find(',') + 1) + 1, stateAt = grunt.rfind(',') + 1;
            const float life = std::stof(grunt.substr(lifeAt, stateAt - 1 - lifeAt));
            const int32_t lifeState = std::stoi(grunt.substr(stateAt));
            if (firstLife < 0.0f)
                firstLife = life;
            lifeFell = lifeFell || life < firstLife;
            died = died || life <= 0.0f;
            dying = dying || (life <= 0.0f && lifeState >= kGruntDying);
        }
    }
    ASSERT_GT(firstLife, 0.0f) << report;
    EXPECT_TRUE(slashed) << report;
    EXPECT_TRUE(lifeFell) << report;
    EXPECT_TRUE(died) << "a grunt's life ran out under the slashes\n" << report;
    EXPECT_TRUE(dying) << "and the grunt went on into its death\n" << report;
}

TEST_F(ProgramSamplePlayThrough, TheMenuButtonInPlayOpensThePauseMenuWhoseTabsAreReadFromTheSystemText)
{
    const std::string report = Play(Errand::Pause);
    const std::vector<std::string> ticks = ReportValues(report, "words");
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << report << folder.Read("errors.txt");
    std::set<std::string> before, during;
    for (const std::string& text : ticks) {
        std::istringstream words(text);
        int32_t since = 0, state = 0;
        words >> since >> state;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        std::set<std::string>& into = state == 6 ? during : before;
        for (size_t at = 0, bar; (bar = rest.find('|', at)) != std::string::npos; at = bar + 1)
            into.insert(rest.substr(at, bar - at));
    }
    ASSERT_FALSE(during.empty()) << "the menu took the player and drew its words\n" << report;
    for (const char* tab : {"MAP", "STATUS", "DATA", "CONFIG", "TITLE SCREEN", "CLOSE"}) {
        EXPECT_EQ(during.count(tab), 1u) << tab << "\n" << report;
        EXPECT_EQ(before.count(tab), 0u) << tab << " only once the menu is open\n" << report;
    }
}

TEST_F(ProgramSamplePlayThrough, AfterASlashTheMeleeButtonGrabsTheWoundedGruntAndThrowsIt)
{
    const std::string report = Play(Errand::Grab);
    const std::vector<std::string> ticks = ReportValues(report, "grab");
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << report << folder.Read("errors.txt");
    // Per tick: the player's motion, whether it holds, and each grunt as X,Z,LIFE,MOTION. The held grunt is
    // the one the throw moves while it is held.
    bool held = false, throwing = false, letGo = false;
    std::vector<std::vector<float>> atGrab;
    float carried = 0.0f;
    for (const std::string& text : ticks) {
        std::istringstream words(text);
        int32_t since = 0, motion = 0, holds = 0;
        words >> since >> motion >> holds;
        std::vector<std::vector<float>> grunts;
        for (std::string grunt; words >> grunt;) {
            std::vector<float> values;
            std::istringstream fields(grunt);
            for (std::string field; std::getline(fields, field, ',');)
                values.push_back(std::stof(field));
            grunts.push_back(values);
        }
        if (holds != 0 && !held) {
            held = true;
            atGrab = grunts;
        }
        if (holds != 0) {
            throwing = throwing || motion == kCloseThrowMotion;
            // Each grunt against its own place when the grab began.
            for (size_t g = 0; g < grunts.size() && g < atGrab.size(); ++g)
                carried = std::fmax(carried, std::hypot(grunts[g][0] - atGrab[g][0], grunts[g][1] - atGrab[g][1]));
        }
        letGo = letGo || (held && holds == 0);
    }
    EXPECT_TRUE(held) << "the melee button grabbed the grunt\n" << report;
    EXPECT_TRUE(throwing) << "with the close throw\n" << report;
    EXPECT_GT(carried, 5.0f) << "the throw carried the grunt\n" << report;
    EXPECT_TRUE(letGo) << "and the throw ended\n" << report;
}

TEST_F(ProgramSamplePlayThrough, TheActionButtonInsideTheEventAreaRunsTheStageScriptsFunctionWhichMarksItsBit)
{
    const std::string report = Play(Errand::Area);
    const std::vector<std::string> ticks = ReportValues(report, "area");
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << report << folder.Read("errors.txt");
    // Per tick: the distance to the area's centre in tenths and the event bit.
    const long radius = std::lround(10.0f * sample_game::kEventAreaRadius);
    bool setOutside = false, setAtAll = false, arrived = false;
    for (const std::string& text : ticks) {
        std::istringstream words(text);
        int32_t since = 0, bit = 0;
        long distance = 0;
        words >> since >> distance >> bit;
        arrived = arrived || distance < radius;
        setOutside = setOutside || (bit != 0 && !arrived);
        setAtAll = setAtAll || bit != 0;
    }
    EXPECT_TRUE(arrived) << "the stick walked the player into the area\n" << report;
    EXPECT_FALSE(setOutside) << "the bit is the area's: it was clear before the player stood in it\n" << report;
    EXPECT_TRUE(setAtAll) << "the action button in the area ran the script's function\n" << report;
}

TEST_F(ProgramSamplePlayThrough, TheExitLeadsToTheBossArenaWhereTheSlashesLandAHitOnTheBoss)
{
    const std::string report = Play(Errand::Boss);
    const std::vector<std::string> ticks = ReportValues(report, "boss");
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << report << folder.Read("errors.txt");
    // Per tick: the loaded stage, the player, its sword, and the boss as X,Z,LIFE,STATE while it exists.
    bool onFirst = false, inArena = false, bossOnFirst = false;
    // The player came into the arena with its sword out (as it walked into the exit), which the arena, no
    // battle stage, begins to put away in the free stance (the sheathe's show) until its battle area draws it
    // again, back in the drawn stance. The ticks the sword was out in the free walk with no show running.
    bool cameInDrawn = false, sheathing = false, drawnAgain = false;
    int32_t outInFreeWalk = 0;
    float firstLife = -1.0f, lowest = -1.0f;
    for (const std::string& text : ticks) {
        std::istringstream words(text);
        int32_t since = 0, main = 0, motion = 0;
        long x = 0, z = 0;
        char slash = 0;
        std::string stage, sword, boss;
        words >> since >> stage >> x >> z >> main >> slash >> motion >> sword >> boss;
        ASSERT_EQ(sword.size(), 3u) << text;
        const bool drawn = sword[0] == '1', lit = sword[1] == '1', show = sword[2] == '1';
        onFirst = onFirst || stage == sample_game::kStage;
        if (stage == sample_game::kBossStage) {
            if (!inArena)
                cameInDrawn = drawn;
            inArena = true;
            sheathing = sheathing || (main == 0 && show);
            drawnAgain = drawnAgain || (sheathing && main == 4 && drawn && lit && !show);
            outInFreeWalk += drawn && !show && (main == 0 || main == 2);
        }
        if (boss.empty())
            continue;
        bossOnFirst = bossOnFirst || stage == sample_game::kStage;
        std::vector<float> values;
        std::istringstream fields(boss);
        for (std::string field; std::getline(fields, field, ',');)
            values.push_back(std::stof(field));
        ASSERT_EQ(values.size(), 4u) << text;
        if (firstLife < 0.0f)
            firstLife = values[2];
        lowest = lowest < 0.0f ? values[2] : std::fmin(lowest, values[2]);
    }
    EXPECT_TRUE(onFirst) << "play began on the first stage\n" << report;
    EXPECT_TRUE(inArena) << "the exit's area changed the stage to the boss's arena\n" << report;
    EXPECT_TRUE(cameInDrawn) << report;
    EXPECT_TRUE(sheathing) << "the arena began to put the sword away\n" << report;
    EXPECT_TRUE(drawnAgain) << "and its battle area drew it again\n" << report;
    EXPECT_EQ(outInFreeWalk, 0) << "the sword is never left out in the free walk\n" << report;
    EXPECT_FALSE(bossOnFirst) << "the boss is the arena's\n" << report;
    ASSERT_GT(firstLife, 0.0f) << "the arena's script made the boss\n" << report;
    EXPECT_LT(lowest, firstLife) << "a slash landed a hit that took some of the boss's life\n" << report;
}

TEST_F(ProgramSamplePlayThrough, TheDriverTakesARunStraightToTheArenaWhereTheBossStandsAndTheManagersGruntsLoad)
{
    // How the fight benchmark starts in the boss's arena.
    const std::string report = Play(Errand::Arena);
    std::istringstream words(ReportOne(report, "arena"));
    std::string stage;
    int32_t sword = 0, made = 0, grunts = 0, loaded = 0;
    float bossLife = 0.0f;
    ASSERT_TRUE(words >> stage >> sword >> bossLife >> made >> grunts >> loaded) << report;
    EXPECT_EQ(stage, sample_game::kBossStage) << report;
    EXPECT_EQ(sword, 1) << "the arena's draw of the sword has ended\n" << report;
    EXPECT_GT(bossLife, 0.0f) << "the arena's boss stands\n" << report;
    EXPECT_EQ(made, kArenaGrunts) << report;
    EXPECT_EQ(grunts, kArenaGrunts) << "the arena has no grunts of its own\n" << report;
    EXPECT_EQ(loaded, kArenaGrunts) << "the arena holds the grunts' resources\n" << report;
}

} // namespace
} // namespace program_sample_play
