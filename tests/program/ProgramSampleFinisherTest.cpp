// A finishing blow on a reeling grunt, played from the program's start on the sample's data set with only the
// pad, after a save (NEW GAME on the title) and on a first run without one: the sword drawn, then the stick
// keeps the player just beyond the reach of the counter step (which pulls a grunt in from nearer) and within
// the reach of the plain combo, whose slashes make a grunt they land on reel. The slash button is tapped
// there and its combo chained until a slash takes the grunt's last life: the finishing blow's prompt starts,
// which cuts the grunt's reel short. The run lets the prompt wait, swings the stick the wrong way, then the
// way the prompt asks; the finishing blow plays and the grunt dies.
// A second run first walks into the fight's area and takes a grunt's blow, then plays the same finishing blow
// and then a revenge mission's result as its script starts it, reading the stage's dim amount and the
// full-screen fills its draw asks for.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "ProgramScriptCommand.h"
#include "SampleGameDriver.h"
#include "SampleGrunts.h"
#include "SamplePlayPad.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/Zako.h"
#include "game2/effect/PowerFlash.h"
#include "game2/player/Player.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameMain.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/SampleGameNames.h"
#include "support/game2/SoundRequestRecorder.h"

namespace program_sample_finisher {
namespace {

using sample_play_pad::SteerNextTick;
using sample_play_pad::SteerToward;
using sample_play_pad::TapNextTick;

GameHookTable g_finisherGame;
std::string g_finisherReport;
SoundRequestRecorder g_finisherSounds;
sample_game::SampleGameDriver g_finisherDriver;
int32_t g_finisherReadyAt = 0;

// A run that never finishes a grunt stops here. The game draws from the driver's seed, and the host's pace moves
// the draws (the loads end a tick sooner or later), so a run takes one of many paths, on some of which a
// grunt's guards (a guarded slash takes no life) make the prompt come much later than on others.
constexpr int32_t kFinisherTickLimit = 6000;
constexpr int kFinisherFrames = 14000;
// A grunt further than this from the stage's middle is slashed from its outer side only, so that the slashes'
// knock-back drives it back toward the middle: driven into the floor's edging walls, a grunt bounces off them
// and lies down, where a finishing blow cannot reach it. The run stands kStandOff units out from such a grunt,
// and opens a combo once within kStandSlack of that place. Where that place lies beyond the walls (less than
// kStandOff between the grunt and a wall, as the grunts' own walks on some paths of the draws leave one), no
// player reaches it: the run walks to kLureFromMiddle from the middle on the grunt's side instead and waits
// there, and the grunt, set on the player, comes off the wall toward it.
constexpr float kNearMiddle = 45.0f;
constexpr float kStandOff = 18.0f;
constexpr float kStandSlack = 3.0f;
constexpr float kLureFromMiddle = 40.0f;
// How far inside its walls the stage holds the player's place (its body's radius and a little).
constexpr float kPlayerInside = sample_game::kFloorHalfWidth - 6.0f;
// No combo opens on a grunt that runs or swings (the pipe grunt's motions 113 to 119): they carry it several
// units a tick, into the counter step's reach before a slash tapped now would start, and a counter kill starts
// no finishing blow; nor on a grunt that guards (motions 7 to 13: its guard stances and a guarded hit), whose
// guard takes the slashes without a wound for as long as the player keeps slashing into it.
constexpr int32_t kGruntRun = 113, kLastGruntSwing = 119;
constexpr int32_t kFirstGruntGuard = 7, kLastGruntGuard = 13;

bool OpenToACombo(const Zako& grunt)
{
    const int32_t m = grunt.motionId;
    return (m < kGruntRun || m > kLastGruntSwing) && (m < kFirstGruntGuard || m > kLastGruntGuard);
}
// Within this a running combo is chained on (its steps reach as far as its opening one), but not nearer than
// the counter step's reach: a press there pulls the grunt into the counter step, which cuts it down with no
// finishing blow, as both grunts went down on one path of the game's draws. Nor while the grunt runs, swings
// or guards: a slash chained into a grunt that runs in meets its swing, and the clash the player wins starts
// a finishing blow that takes the grunt (on some paths both grunts, the other standing near) with no plain
// slash's prompt left to come.
constexpr float kChainReach = 24.0f;
// Ticks between the taps that open a combo (a button held down tick after tick is no tap), and between the
// taps that chain it.
constexpr int32_t kTapEvery = 6;
constexpr int32_t kChainEvery = 3;
// The ticks the prompt is left waiting before the stick answers it; the wrong answer then, the right one
// kFlickGap ticks later (the stick back at rest between).
constexpr int32_t kPromptWait = 8;
constexpr int32_t kFlickGap = 3;
// The ticks the finished grunt is watched once the blow has been answered.
constexpr int32_t kWatchAfterAnswer = 120;
// The prompt arrow's states on the grunt's battle icon: appearing and shown.
constexpr int32_t kArrowAppearing = BattleIconTask::kPromptArrowAppearing;
constexpr int32_t kArrowShown = BattleIconTask::kPromptArrow;
// The prompt's finishing-blow type while none is pending.
constexpr int32_t kNoFinisher = 7;
// The blow's slow-down just before it lands, and what answering it gives: its sound and the player's white
// flash, which fades over its 3000 units.
constexpr float kSlowDownScale = 0.02f;
constexpr int32_t kSlowAnswerSound = 466;
constexpr int32_t kWhiteFlashLength = 3000;

void FinisherLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_finisherReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// Every actor on the stage's actor list, on the ticks its grunts change (in number, life or life state):
//   actors N KIND:GRUNT:LIFE:LIFESTATE:X,Z ...
// with GRUNT 1 where the actor is a grunt's class.
void ActorsLine(int32_t tick)
{
    static std::string last;
    std::ostringstream all, grunts;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        const bool grunt = AsZako(actor) != nullptr;
        all << " " << actor->kind << ":" << int(grunt) << ":" << actor->life << ":" << actor->lifeState << ":"
            << std::lround(actor->position.x) << "," << std::lround(actor->position.z);
        if (Actor::IsGruntKind(actor->kind))
            grunts << " " << int(grunt) << ":" << actor->life << ":" << actor->lifeState;
    }
    if (grunts.str() == last)
        return;
    last = grunts.str();
    FinisherLine("actors " + std::to_string(tick) + all.str());
}

// The grunt, while it is still on the stage's actor list; else null.
Zako* LiveGrunt(const Actor* grunt)
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (actor == grunt)
            return AsZako(actor);
    return nullptr;
}

// The stick's flick for a finishing-blow type: 0 down, 1 up, 2 right, 3 left (the pad's direction codes).
void FlickFor(int32_t type)
{
    SteerNextTick(type == 2 ? 127.0f : type == 3 ? -127.0f : 0.0f, type == 0 ? -127.0f : type == 1 ? 127.0f : 0.0f);
}

// The opposite of a type's direction.
int32_t Opposite(int32_t type)
{
    return type == 0 ? 1 : type == 1 ? 0 : type == 2 ? 3 : 2;
}

// Each tick once the prompt is answered:
//   slow N SLOWED ANSWERED COUNTER GLOW FLASH SOUND
// whether the blow's slow-down runs, whether it was answered, the counter charge, whether a glow in the
// blade's colour lies on the finished grunt as the player's finish effect, whether the player's own white
// flash fades over the screen, and whether the answer's sound was asked for. While the slow-down runs
// unanswered the stick points the way of the answered prompt every kFlickGap ticks.
void SlowDownTick(Player& player, int32_t since)
{
    const bool slowed = player.motionSpeedFactor == kSlowDownScale;
    const auto* glow = dynamic_cast<const PowerFlash*>(player.finishEffect);
    const bool flash = player.flashTimer > 0 && player.flashTimer <= kWhiteFlashLength;
    std::ostringstream line;
    line << "slow " << since << " " << int(slowed) << " " << int(player.finisherAnswered) << " "
         << player.counterCharge << " " << int(glow != nullptr && glow->model != nullptr) << " " << int(flash) << " "
         << int(g_finisherSounds.Asked(kSlowAnswerSound));
    FinisherLine(line.str());
    if (slowed && player.finisherAnswered == 0 && since % kFlickGap == 0)
        FlickFor(player.finisherDirection);
}

// Each tick once the sword is out:
//   finish N MOTION SLASH TYPE PROMPT ARMED BLOW X,Z NEAREST
// with the player's motion, whether it is a plain slash, the pending finishing-blow type, whether the prompt's
// timer runs, whether the blow may hit, whether a finishing blow plays, the player's place (rounded) and the
// nearest live grunt as DISTANCE,MOTION,LIFE (distance in tenths; - without one); from the tick a finishing blow
// took a grunt as its target, while that grunt is on the stage, after it
//   GMOTION,LIFE,LIFESTATE,REACTION,ICON
// with that grunt's motion, life, life state, the reaction of the last hit it took, and its battle icon's
// prompt state. Until a prompt waits, the stick keeps the player between kCounterReach and kSlashFrom of the
// nearest live grunt (on its outer side when it is far from the middle, nearer the middle while that side lies
// beyond the walls) and the slash button opens and chains the plain combo there while the grunt neither runs,
// swings nor guards; once it waits, the stick flicks the wrong way kPromptWait ticks after it began, then the
// way the prompt asks every kFlickGap ticks until it is answered. A prompt that no plain slash started (a clash the
// player won, where a slash met a grunt's swing, starts one too) is answered the same way, and once its blow
// has been watched the run fights on for one a plain slash starts, unless any prompt will do. True once the
// run has seen enough: kWatchAfterAnswer ticks after the last flick of a plain slash's prompt (of any prompt,
// with anyPrompt), or past kFinisherTickLimit.
bool FinisherTick(Player& player, int32_t since, bool anyPrompt = false)
{
    static int32_t promptAt = -1, answeredAt = -1;
    static const Actor* finished = nullptr;
    // Whether the prompt under way followed a plain slash, and whether the tick before was one.
    static bool plainPrompt = false, slashing = false;
    if (since == 0) {
        promptAt = answeredAt = -1;
        finished = nullptr;
        plainPrompt = slashing = false;
    }
    if (finished == nullptr)
        finished = player.finisherTarget;
    const bool prompt = player.finisherType != kNoFinisher && Player::IsFinisherTimerRunning();
    if (prompt && promptAt < 0) {
        promptAt = since;
        finished = player.finisherTarget;
        plainPrompt = slashing;
    }
    slashing = player.IsSlashAttackMotion();
    float d = 0.0f;
    const Zako* grunt = sample_game::NearestLiveGrunt(player, &d);
    std::ostringstream line;
    line << "finish " << since << " " << player.motionId << " " << int(player.IsSlashAttackMotion()) << " "
         << player.finisherType << " " << int(prompt) << " " << int(player.finisherArmed) << " "
         << int(player.IsFinishAttackMotion()) << " " << std::lround(player.position.x) << ","
         << std::lround(player.position.z) << " ";
    if (grunt != nullptr)
        line << std::lround(10.0f * d) << "," << grunt->motionId << "," << grunt->life;
    else
        line << "-";
    if (Zako* target = LiveGrunt(finished)) {
        BattleIcon* icon = target->battleIcon;
        line << " " << target->motionId << "," << target->life << "," << int(target->lifeState) << ","
             << target->lastReaction << "," << (icon != nullptr ? icon->Marks().state : -1);
    }
    FinisherLine(line.str());
    const bool enough = plainPrompt || anyPrompt;
    if (answeredAt >= 0 && enough)
        SlowDownTick(player, since);
    if (since > kFinisherTickLimit || (answeredAt >= 0 && enough && since - answeredAt >= kWatchAfterAnswer))
        return true;
    if (answeredAt >= 0 && !enough && since - answeredAt >= kWatchAfterAnswer)
        promptAt = answeredAt = -1;
    if (prompt) {
        const int32_t waited = since - promptAt;
        if (waited == kPromptWait) {
            FlickFor(Opposite(player.finisherType));
        } else if (waited >= kPromptWait + kFlickGap && (waited - kPromptWait) % kFlickGap == 0) {
            FlickFor(player.finisherType);
            answeredAt = since;
        }
        return false;
    }
    if (promptAt >= 0 || grunt == nullptr)
        return false;
    const float fromMiddle = std::hypot(grunt->position.x, grunt->position.z);
    const Vec3 stand = {grunt->position.x * (1.0f + kStandOff / fromMiddle), player.position.y,
                        grunt->position.z * (1.0f + kStandOff / fromMiddle)};
    const bool outside = fromMiddle > kNearMiddle;
    const bool reachable = std::max(std::fabs(stand.x), std::fabs(stand.z)) < kPlayerInside;
    const Vec3 lure = {grunt->position.x * (kLureFromMiddle / fromMiddle), player.position.y,
                       grunt->position.z * (kLureFromMiddle / fromMiddle)};
    if (player.IsBusyMotion()) {
        if (player.IsSlashAttackMotion() && d < kChainReach && d >= sample_game::kCounterReach &&
            OpenToACombo(*grunt) && since % kChainEvery == 0)
            TapNextTick(kGcPadY);
    } else if (sample_game::SteerOffThePads(player)) {
        // Off the pad before anything else.
    } else if (outside && !reachable) {
        if (std::hypot(lure.x - player.position.x, lure.z - player.position.z) > kStandSlack)
            SteerToward(player, lure);
    } else if (outside && std::hypot(stand.x - player.position.x, stand.z - player.position.z) > kStandSlack) {
        SteerToward(player, stand);
    } else if (sample_game::StandToOpenACombo(player, grunt->position) && since % kTapEvery == 0 &&
               OpenToACombo(*grunt)) {
        TapNextTick(kGcPadY);
    }
    return false;
}

bool FinisherPlayTick()
{
    const bool result = g_finisherGame.tick();
    Player* player = g_finisherDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_finisherDriver.PlayTicks();
    ActorsLine(tick);
    if (g_finisherReadyAt == 0 && sample_game::SampleGameDriver::SwordReady(*player)) {
        g_finisherReadyAt = tick;
        g_finisherSounds.Install();
    }
    if (g_finisherReadyAt == 0)
        return result;
    if (FinisherTick(*player, tick - g_finisherReadyAt))
        _exit(0);
    return result;
}

// --- the stage's slow-motion dim: a grunt's blow first, then the finishing blow, then a result ---

// The ticks the run watches a revenge mission's result, which slows the game for 5 seconds.
constexpr int32_t kWatchResult = 60;
// The draws are read on the tick this long after the prompt began (before the stick answers it) and after the
// result began (once the dim has grown most of the way).
constexpr int32_t kReadPromptDraw = 4;
constexpr int32_t kReadResultDraw = 20;

struct DimRun {
    bool armed = false;
    int32_t blowAt = 0, promptAt = 0, resultAt = 0;
    bool readNext = false;
};
DimRun g_dim;

// The dim's tick, before the game's: each full-screen fill the game's draws ask for this tick, read through a
// recording 2D drawing on the ticks asked for:
//   fill N COLOUR
// and then, once a tick:
//   dim N PHASE DIM SHAKE SLOWLEFT
// with the phase (0 until a grunt's blow has landed, 1 the finishing blow, 2 the result), the stage's dim
// amount, the player's shake timer and the actor manager's first slow-motion timer.
bool DimGameTick(int32_t tick)
{
    if (!g_dim.readNext)
        return g_finisherGame.tick();
    g_dim.readNext = false;
    GameDraw2D* backend = GameDraw();
    bool result = false;
    {
        FakeGameDraw2D recording;
        result = g_finisherGame.tick();
        const float width = float(GcCurrentAspect().screenWidth2D);
        FinisherLine("read " + std::to_string(tick));
        for (const FakeGameDraw2D::Fill& fill : recording.fills)
            if (fill.x0 == 0.0f && fill.y0 == 0.0f && fill.x1 == width && fill.y1 == 480.0f)
                FinisherLine("fill " + std::to_string(tick) + " " + std::to_string(fill.colour));
    }
    SetGameDraw(backend);
    return result;
}

// Once the sword is out: into the fight's area (which sets the grunts on the player) and up to the nearest
// grunt until its blow lands, keeping off the pads (followed over the exit's pad, a grunt took the player to
// the boss's arena, whose boss dealt the blow with no grunt left to finish); from then on the finishing
// blow's run, to which any prompt will do (the dim is the stage's, whatever started the blow); once that has
// seen enough, a revenge mission's result as its script gives it ("SetRevengeMissionResult" 1), watched for
// kWatchResult ticks.
void DimTick(Player& player, int32_t tick)
{
    const StageManager* stage = StageManager::Instance();
    const ActorManager* actors = ActorManager::Instance();
    const int32_t phase = g_dim.blowAt == 0 ? 0 : g_dim.resultAt == 0 ? 1 : 2;
    FinisherLine("dim " + std::to_string(tick) + " " + std::to_string(phase) + " " +
                 std::to_string(stage != nullptr ? stage->slowMotionDim : -1) + " " +
                 std::to_string(player.ShakeTimer()) + " " +
                 std::to_string(actors != nullptr ? actors->slowMotionLeft : -1));
    if (phase == 0) {
        Vec3 to = {sample_game::kFightArea.x, player.position.y, sample_game::kFightArea.z};
        float reach = 0.5f * sample_game::kFightAreaRadius;
        if (std::hypot(to.x - player.position.x, to.z - player.position.z) < reach)
            g_dim.armed = true;
        if (g_dim.armed)
            if (const Zako* grunt = sample_game::NearestLiveGrunt(player)) {
                to = {grunt->position.x, player.position.y, grunt->position.z};
                reach = 2.0f * sample_game::kGruntHalfWidth + 1.0f;
            }
        if (!sample_game::SteerOffThePads(player) &&
            std::hypot(to.x - player.position.x, to.z - player.position.z) > reach)
            SteerToward(player, to);
        // The finishing blow's run starts on the next tick, as its tick 0.
        if (player.life < player.maxLife)
            g_dim.blowAt = tick + 1;
        return;
    }
    if (phase == 1) {
        const bool prompt = player.finisherType != kNoFinisher && Player::IsFinisherTimerRunning();
        if (prompt && g_dim.promptAt == 0)
            g_dim.promptAt = tick;
        g_dim.readNext = g_dim.readNext || (g_dim.promptAt != 0 && tick == g_dim.promptAt + kReadPromptDraw);
        if (FinisherTick(player, tick - g_dim.blowAt, true) && g_dim.promptAt != 0) {
            g_dim.resultAt = tick;
            FinisherLine("result " + std::to_string(program_script::CallCommand("SetRevengeMissionResult", {1})));
        } else if (tick - g_dim.blowAt > kFinisherTickLimit) {
            _exit(0);
        }
        return;
    }
    g_dim.readNext = tick == g_dim.resultAt + kReadResultDraw;
    if (tick - g_dim.resultAt >= kWatchResult)
        _exit(0);
}

bool DimPlayTick()
{
    const int32_t next = g_finisherDriver.PlayTicks() + 1;
    const bool result = DimGameTick(next);
    Player* player = g_finisherDriver.Step();
    if (player == nullptr)
        return result;
    const int32_t tick = g_finisherDriver.PlayTicks();
    ActorsLine(tick);
    if (g_finisherReadyAt == 0 && sample_game::SampleGameDriver::SwordReady(*player)) {
        g_finisherReadyAt = tick;
        g_finisherSounds.Install();
    }
    if (g_finisherReadyAt != 0)
        DimTick(*player, tick);
    return result;
}

class ProgramSampleFinisher : public ProgramSampleEitherStart {
protected:
    std::string Play(bool (*tick)() = FinisherPlayTick)
    {
        g_finisherReport = folder.Path("report.txt");
        g_finisherDriver = sample_game::SampleGameDriver();
        g_finisherReadyAt = 0;
        g_finisherSounds = SoundRequestRecorder();
        g_dim = DimRun();
        g_finisherGame = GameMainHooks();
        GameHookTable hooks = g_finisherGame;
        hooks.tick = tick;
        EXPECT_EQ(Wait(StartWithHooks(kFinisherFrames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

// One tick of the report, read back.
struct FinisherTickLine {
    int32_t since = 0, motion = 0;
    bool slash = false;
    int32_t type = kNoFinisher;
    bool prompt = false, armed = false, blow = false;
    bool withTarget = false;
    int32_t targetMotion = -1, targetLifeState = -1, targetReaction = -1, icon = -1;
    float targetLife = -1.0f;
};

std::vector<FinisherTickLine> ReadFinisherTicks(const std::string& report)
{
    std::vector<FinisherTickLine> ticks;
    for (const std::string& text : ReportValues(report, "finish")) {
        std::istringstream words(text);
        FinisherTickLine t;
        int32_t slash = 0, prompt = 0, armed = 0, blow = 0;
        std::string place, nearest;
        words >> t.since >> t.motion >> slash >> t.type >> prompt >> armed >> blow >> place >> nearest;
        t.slash = slash != 0;
        t.prompt = prompt != 0;
        t.armed = armed != 0;
        t.blow = blow != 0;
        std::string target;
        if (words >> target) {
            std::vector<std::string> fields;
            std::istringstream parts(target);
            for (std::string field; std::getline(parts, field, ',');)
                fields.push_back(field);
            if (fields.size() == 5) {
                t.withTarget = true;
                t.targetMotion = std::stoi(fields[0]);
                t.targetLife = std::stof(fields[1]);
                t.targetLifeState = std::stoi(fields[2]);
                t.targetReaction = std::stoi(fields[3]);
                t.icon = std::stoi(fields[4]);
            }
        }
        ticks.push_back(t);
    }
    return ticks;
}

TEST_P(ProgramSampleFinisher, APlainSlashThatTakesAReelingGruntsLastLifeCutsItsReelShortForTheFinishingBlow)
{
    const std::string report = Play();
    const std::vector<FinisherTickLine> ticks = ReadFinisherTicks(report);
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << folder.Read("errors.txt");
    // The first prompt a plain slash started: one that follows a clash the player won comes first on some of
    // the grunts' paths.
    size_t first = 1;
    while (first < ticks.size() && !(ticks[first].prompt && !ticks[first - 1].prompt && ticks[first - 1].slash))
        ++first;
    ASSERT_LT(first, ticks.size()) << "a plain slash of the combo started a finishing blow's prompt\n" << report;
    const FinisherTickLine& start = ticks[first];
    ASSERT_TRUE(start.withTarget) << "the prompt names the grunt it finishes\n" << report;
    EXPECT_EQ(start.targetLife, 0.0f) << report;
    EXPECT_EQ(start.targetReaction, sample_game::kSlashReaction) << "the killing slash made the grunt reel\n"
                                                                 << report;
    EXPECT_TRUE(start.targetMotion == 18 || start.targetMotion == 21)
        << "the finishing blow cut the reel short: motion " << start.targetMotion << "\n" << report;
    EXPECT_TRUE(start.blow && !start.armed) << "the blow's motion waits on the prompt, unable to hit\n" << report;

    // The prompt waits, the wrong way does not answer it, the right way does.
    bool waited = true, iconShown = false, answered = false, diedBeforeAnswer = false;
    size_t answer = first;
    for (size_t i = first; i < ticks.size() && !answered; ++i) {
        const FinisherTickLine& t = ticks[i];
        if (t.since - start.since <= kPromptWait + kFlickGap)
            waited = waited && t.prompt && !t.armed && t.type == start.type;
        iconShown = iconShown || t.icon == kArrowAppearing || t.icon == kArrowShown;
        diedBeforeAnswer = diedBeforeAnswer || t.targetLifeState >= 2;
        answered = t.armed && !t.prompt;
        answer = i;
    }
    EXPECT_TRUE(waited) << "the prompt kept waiting, through the wrong way's flick\n" << report;
    EXPECT_TRUE(iconShown) << "the grunt's battle icon showed the prompt's arrow\n" << report;
    EXPECT_FALSE(diedBeforeAnswer) << "the grunt lived on until the blow\n" << report;
    ASSERT_TRUE(answered) << "the stick's flick the prompt asked for answered it\n" << report;
    EXPECT_GE(ticks[answer].since - start.since, kPromptWait + kFlickGap) << report;

    bool blowPlayed = false, died = false;
    for (size_t i = answer; i < ticks.size(); ++i) {
        blowPlayed = blowPlayed || (ticks[i].blow && ticks[i].armed);
        died = died || (ticks[i].withTarget && ticks[i].targetLifeState >= 2);
    }
    EXPECT_TRUE(blowPlayed) << "the finishing blow played\n" << report;
    EXPECT_TRUE(died) << "and the grunt died under it\n" << report;

    // The blow slows down just before it lands; the stick answers the slow-down once more, which flashes
    // the screen white, sounds, charges the counter slash and lights the grunt in the blade's colour.
    bool slowedUnanswered = false, answeredSlow = false;
    for (const std::string& text : ReportValues(report, "slow")) {
        int32_t since = 0, slowed = 0, slowAnswered = 0, counter = 0, glow = 0, flash = 0, sound = 0;
        std::istringstream(text) >> since >> slowed >> slowAnswered >> counter >> glow >> flash >> sound;
        if (slowAnswered == 0) {
            slowedUnanswered = slowedUnanswered || slowed != 0;
            EXPECT_EQ(sound, 0) << "no answer's sound before the answer\n" << report;
            continue;
        }
        answeredSlow = true;
        EXPECT_EQ(sound, 1) << "the answer's sound\n" << report;
        EXPECT_EQ(flash, 1) << "the player's white flash\n" << report;
        EXPECT_EQ(glow, 1) << "the glow on the finished grunt\n" << report;
        EXPECT_EQ(counter, 6000) << "the counter slash charged\n" << report;
        break;
    }
    EXPECT_TRUE(slowedUnanswered) << "the blow slowed down before it landed\n" << report;
    EXPECT_TRUE(answeredSlow) << "the stick answered the slow-down\n" << report;
}

struct DimLine {
    int32_t phase = -1, dim = -1, shake = -1, slowLeft = -1;
};

TEST_P(ProgramSampleFinisher, AfterAGruntsBlowTheStageStillDimsWhileTheFinishingBlowsPromptWaitsAndBehindAResult)
{
    const std::string report = Play(DimPlayTick);
    std::map<int32_t, DimLine> ticks;
    for (const std::string& text : ReportValues(report, "dim")) {
        int32_t tick = 0;
        DimLine line;
        std::istringstream(text) >> tick >> line.phase >> line.dim >> line.shake >> line.slowLeft;
        ticks[tick] = line;
    }
    std::vector<int32_t> read;
    for (const std::string& text : ReportValues(report, "read"))
        read.push_back(std::stoi(text));
    std::multimap<int32_t, uint32_t> fills;
    for (const std::string& text : ReportValues(report, "fill")) {
        int32_t tick = 0;
        uint32_t colour = 0;
        std::istringstream(text) >> tick >> colour;
        fills.emplace(tick, colour);
    }
    ASSERT_FALSE(ticks.empty()) << "the sword came out\n" << folder.Read("errors.txt");
    int32_t blow = 0;
    for (const auto& [tick, line] : ticks)
        if (blow == 0 && line.phase == 1)
            blow = tick;
    ASSERT_NE(blow, 0) << "a grunt's blow landed\n" << report;
    for (const auto& [tick, line] : ticks) {
        if (tick >= blow) {
            ASSERT_EQ(line.shake, 0) << "the blow's shake holds no dim back, tick " << tick << "\n" << report;
        }
    }
    ASSERT_EQ(read.size(), 2u) << "the prompt waited and the result came\n" << report;

    // What the stage draws on a read tick: the full-screen fill black at the dim amount the tick before left.
    auto dimDrawn = [&](int32_t tick, const char* what) {
        ASSERT_TRUE(ticks.count(tick - 1) != 0) << what << "\n" << report;
        const DimLine& before = ticks[tick - 1];
        EXPECT_GT(before.slowLeft, 0) << what << ": the game runs slowed\n" << report;
        EXPECT_GT(before.dim, 0) << what << ": the stage dims\n" << report;
        bool drawn = false;
        for (auto [at, end] = fills.equal_range(tick); at != end; ++at)
            drawn = drawn || at->second == uint32_t(before.dim);
        EXPECT_TRUE(drawn) << what << ": the dim's fill, black at " << before.dim << ", tick " << tick << "\n"
                           << report;
    };
    dimDrawn(read[0], "while the finishing blow's prompt waits");

    // The answered blow lands; with the prompt's slow-down over the dim clears, and a result dims the stage again.
    bool landed = false;
    for (const FinisherTickLine& t : ReadFinisherTicks(report))
        landed = landed || (t.blow && t.armed);
    EXPECT_TRUE(landed) << "the stick answered the prompt and the blow played\n" << report;
    bool cleared = false;
    for (const auto& [tick, line] : ticks)
        cleared = cleared || (tick > read[0] && tick < read[1] && line.dim == 0);
    EXPECT_TRUE(cleared) << "the dim cleared after the prompt\n" << report;
    EXPECT_EQ(ticks[read[1] - 1].phase, 2) << report;
    dimDrawn(read[1], "behind the result");
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleFinisher, BothSampleStarts(), SampleStartTestName);

} // namespace
} // namespace program_sample_finisher
