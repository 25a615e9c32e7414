// The sample's fight played from the desktop's keyboard as a person plays it, with no game pad, on the
// game's own draws from a seed set once as the program starts, at 60 frames a second and at 30 (a loaded host:
// each tick then stands for two frames' time, and a key held 0.1 s is down for three ticks).
// NEW GAME on the title, Escape to light the blade, back (S) for two seconds into the fight's area, which sets
// the grunts on the player; then, beat after beat, three a second: Tab tapped for a tenth of a second with the
// stick let go while the nearest grunt stands a little way off, a short step toward it when it stands farther
// (after a slash has knocked it back) and away from it when it stands, or will stand by the slash, nearer
// (until one grunt has fallen to the finishing blow: then the counter step is welcome); a shorter step toward
// it when two slashes in a row have met nothing; when a grunt freezes for the finishing blow, the stick's key
// the prompt's arrow points to, flicked a moment later. The person keeps off the pads of the stage's other places, which would wound the player, start the
// steak job or leave the stage. A second plan walks into the wound's area instead and stands there with every
// key let go until a grunt's blow ends the player's little life; Space on the game-over screen chooses RETRY.
// A third walks back from the start with S held and taps Tab on the way. From the sword's show on, each tick
// stands for exactly its frames' time, however fast the host: the run goes as fast as the host can, and the
// game sees the frame rate of the case.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ProgramSampleRun.h"
#include "SampleGameDriver.h"
#include "SampleKeyHolds.h"
#include "SampleSeedCases.h"
#include "engine/app/FramePacing.h"
#include "game2/actor/ActorList.h"
#include "game2/camera/GameCamera.h"
#include "game2/enemy/Zako.h"
#include "game2/frontend/BwGameover.h"
#include "game2/frontend/FrontScreens.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/main/GameSystem.h"
#include "support/engine/LeadingEngineClock.h"
#include "support/game2/SampleGameNames.h"

namespace program_sample_fight_by_keys {
namespace {

// Frames of game time (60 a second) of the person's moves.
constexpr int32_t kBeatFrames = 20;     // three beats a second
constexpr int32_t kTapFrames = 6;       // Tab held a tenth of a second
constexpr int32_t kStepFrames = 9;      // a short step in or out
constexpr int32_t kFlickDelay = 15;     // the person sees the arrow, then flicks
constexpr int32_t kFlickFrames = 9;
constexpr int32_t kFlickAgain = 30;
// Where a tap of Tab opens the plain combo on a grunt: nearer than the first, the slash pulls it into a
// counter step, which cuts it down at once; farther than the second, it does not reach.
constexpr float kNearest = sample_game::kCounterReach, kFarthest = sample_game::kSlashFrom;
// The frames over which the person judges how fast a grunt comes on.
constexpr int32_t kApproachFrames = 4;
using sample_game::kPlaceMargin;
using sample_game::kPlacesToKeepOff;
using sample_game::Place;
using sample_game::PlaceUnderfoot;
// How far off a pad's edge the fight keeps: a grunt's blow knocks the player on by up to about 23 units,
// which carried it onto the steak job's pad from 16 units off, under the emulator's pace, where the job's
// title then held the stage still.
constexpr float kKnockMargin = 26.0f;
// Both grunts are down within four minutes of game time from the sword's show, or the case has failed. Over 64
// seeds at both frame rates half the fights were over within 67 s and nine in ten within 103 s; the slowest,
// where the grunts kept drawing back from the player's steps in, took 201 s.
constexpr int32_t kFightBound = 240 * 60;
// A blow ends the standing player's little life within this (game frames), and the grunts that press it move
// it less than this. Most blows come within half a minute, but an impatient grunt's attack from afar is, two
// times in three, a swing where it stands rather than a run at the player, and each such swing costs it its
// patience again (about nine seconds): the slowest blow seen came after 49 s. A grunt that wanders straight
// at the standing player walks into it, shoving it along, until its next decision turns it to its stance
// (26 units in four and a half seconds, the most seen). A run that has seen no blow by the last bound has
// failed.
constexpr int32_t kBlowWithin = 60 * 60;
constexpr float kPushedAtMost = 40.0f;
constexpr int32_t kStandBound = 90 * 60;
// After the retry the run watches play this long.
constexpr int32_t kWatchBack = 60;
// Only a hang reaches the program's frame limit: every case ends itself once its outcome is known.
constexpr int kByKeysFrames = 30000;

using Case = sample_game::SeedCase;
// The person's plan: fight the grunts; stand among them in the wound's area until a blow ends it and then
// choose RETRY on the game-over screen; or walk back from the start and tap Tab on the way, the stick held.
enum class Plan { Fight, Stand, SlashWalking };
// The walk of the last plan: back (S) for this long, Tab tapped this far into it, once the grunt ahead of the
// start is beyond the counter step's reach.
constexpr int32_t kWalkFrames = 150, kWalkTapAt = 30;
Plan g_plan = Plan::Fight;
int32_t g_backAt = -1;

std::string g_keysReport;
GameHookTable g_keysGame;
const Case* g_case = nullptr;
std::optional<LeadingEngineClock> g_keysClock;
// Sets the case's seed on the first tick; the game draws from it on.
sample_game::SampleGameDriver g_keysDraws;
int32_t g_keysTicks = 0, g_keysTitleTicks = 0, g_keysPlayTicks = 0;
// Frames of game time since the sword was out (-1 before).
int32_t g_fightFrames = -1;

void KeysLine(const std::string& line)
{
    if (FILE* report = std::fopen(g_keysReport.c_str(), "a")) {
        std::fprintf(report, "%s\n", line.c_str());
        std::fclose(report);
    }
}

// The person's hands: the keys down now and the game frame they are let go at.
struct Hands {
    std::vector<SDL_Scancode> down;
    int32_t upAt = 0;
    int32_t nextBeat = 0;

    void Press(const std::vector<SDL_Scancode>& keys, int32_t now, int32_t frames)
    {
        for (SDL_Scancode key : keys)
            sample_game::PushWindowKey(key, true);
        down = keys;
        upAt = now + frames;
    }
    void Release(int32_t now)
    {
        if (down.empty() || now < upAt)
            return;
        for (SDL_Scancode key : down)
            sample_game::PushWindowKey(key, false);
        down.clear();
    }
};
Hands g_hands;

// How fast the nearest grunt has come on over the last few frames, as the person sees it.
struct Approach {
    const Zako* grunt = nullptr;
    int32_t since = 0;
    float from = 0.0f;
    float closing = 0.0f;
    bool judged = false;

    void See(const Zako* now, float d, int32_t frame)
    {
        if (now != grunt) {
            grunt = now;
            since = frame;
            from = d;
            closing = 0.0f;
            judged = false;
        } else if (frame - since >= kApproachFrames) {
            closing = (from - d) / float(frame - since);
            since = frame;
            from = d;
            judged = true;
        }
    }
    // Units a frame, 0 for a grunt that keeps its distance or draws back.
    float Closing() const { return std::max(closing, 0.0f); }
    // Whether the grunt that stands nearest has been watched long enough to judge its pace.
    bool Judged() const { return judged; }
};
Approach g_approach;
int32_t g_promptSeenAt = -1;
bool g_flicked = false;
// The flicks made so far in the run.
int32_t g_flicks = 0;
// The slashes the person has seen pass the nearest grunt by: the grunt last tapped at, its life then, and the
// taps in a row after which it had lost none. A slash from the far end of the plain combo's reach meets
// nothing on some grunts (one backed against a wall, out of the stage's middle), where a step nearer lands it.
struct Whiffs {
    const Zako* tapped = nullptr;
    float life = 0.0f;
    int32_t count = 0;

    // On each beat, before the person's move.
    void See(const Zako* grunt)
    {
        if (tapped != nullptr)
            count = grunt == tapped && grunt->life == life ? count + 1 : 0;
        tapped = nullptr;
    }
    void Tap(const Zako& grunt)
    {
        tapped = &grunt;
        life = grunt.life;
    }
};
constexpr int32_t kWhiffsBeforeStepping = 2;
Whiffs g_whiffs;

// The stick's keys that walk the player toward a point as the camera shows it (up is where it looks).
std::vector<SDL_Scancode> KeysToward(const Player& player, float x, float z)
{
    const GameCamera& camera = GameCamera::Instance();
    float fx = camera.target.x - camera.eye.x, fz = camera.target.z - camera.eye.z;
    float tx = x - player.position.x, tz = z - player.position.z;
    const float fl = std::hypot(fx, fz), tl = std::hypot(tx, tz);
    if (fl < 1e-4f || tl < 1e-4f)
        return {};
    const float right = (tz * fx - tx * fz) / (fl * tl), up = (tx * fx + tz * fz) / (fl * tl);
    std::vector<SDL_Scancode> keys;
    if (up > 0.38f)
        keys.push_back(SDL_SCANCODE_W);
    if (up < -0.38f)
        keys.push_back(SDL_SCANCODE_S);
    if (right > 0.38f)
        keys.push_back(SDL_SCANCODE_D);
    if (right < -0.38f)
        keys.push_back(SDL_SCANCODE_A);
    return keys;
}

// The keys that walk the player straight away from a point.
std::vector<SDL_Scancode> KeysAwayFrom(const Player& player, float x, float z)
{
    return KeysToward(player, 2.0f * player.position.x - x, 2.0f * player.position.z - z);
}

// The keys of a step back from a grunt that keeps clear of the pads: straight away from it, or turned from
// that as little as will keep a step's length and a knockback's on from the pads' margins and the stage's
// walls. A person steps back where there is room: a blow taken there knocks the player on, onto a pad that
// straight back would have reached.
std::vector<SDL_Scancode> KeysOutFrom(const Player& player, float x, float z)
{
    constexpr float kRoomNeeded = 15.0f, kWallMargin = 10.0f;
    const float away = std::atan2(player.position.z - z, player.position.x - x);
    for (float turn : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f, 2.5f, -2.5f}) {
        const float px = player.position.x + kRoomNeeded * std::cos(away + turn);
        const float pz = player.position.z + kRoomNeeded * std::sin(away + turn);
        const bool clear =
            std::max(std::fabs(px), std::fabs(pz)) < sample_game::kFloorHalfWidth - kWallMargin &&
            std::none_of(std::begin(kPlacesToKeepOff), std::end(kPlacesToKeepOff), [&](const Place& place) {
                return std::hypot(place.centre.x - px, place.centre.z - pz) < place.radius + kPlaceMargin;
            });
        if (clear)
            return KeysToward(player, px, pz);
    }
    return KeysAwayFrom(player, x, z);
}

// The key of the finishing blow's arrow: its type 0 down, 1 up, 2 right, 3 left.
SDL_Scancode FlickKey(int32_t type)
{
    return type == 0 ? SDL_SCANCODE_S : type == 1 ? SDL_SCANCODE_W : type == 2 ? SDL_SCANCODE_D : SDL_SCANCODE_A;
}

// The grunt still standing (neither dying nor dead) nearest to the player on the ground; null when none.
const Zako* NearestGrunt(const Player& player, float* distance)
{
    const Zako* nearest = nullptr;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor); grunt != nullptr && grunt->lifeState < 2) {
            const float d = std::hypot(grunt->position.x - player.position.x, grunt->position.z - player.position.z);
            if (nearest == nullptr || d < *distance) {
                nearest = grunt;
                *distance = d;
            }
        }
    return nearest;
}

// Whether a grunt lies dying or dead.
bool AnyGruntDown()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor); grunt != nullptr && grunt->lifeState >= 2)
            return true;
    return false;
}

// A walk into the middle of an area, a beat at a time and shorter steps near it: true once the player stands
// within half its radius of its centre, else the walk's keys are pressed.
bool WalkInto(const Player& player, sample_game::Point centre, float radius, int32_t now)
{
    const float away = std::hypot(centre.x - player.position.x, centre.z - player.position.z);
    if (away < 0.5f * radius)
        return true;
    g_hands.Press(KeysToward(player, centre.x, centre.z), now, away > 8.0f ? kBeatFrames : 3);
    return false;
}

// The person's move for the frame now, once the sword is out.
void Stand(Player& player, int32_t now)
{
    g_hands.Release(now);
    static bool there = false;
    if (now == 0)
        there = false;
    if (!g_hands.down.empty() || there)
        return;
    if (WalkInto(player, sample_game::kWoundArea, sample_game::kWoundAreaRadius, now)) {
        there = true;
        KeysLine("stand " + std::to_string(now));
    }
}

void SlashWalking(int32_t now)
{
    static int32_t step = 0;
    if (now == 0) {
        step = 1;
        sample_game::PushWindowKey(SDL_SCANCODE_S, true);
    } else if (step == 1 && now >= kWalkTapAt) {
        step = 2;
        sample_game::PushWindowKey(SDL_SCANCODE_TAB, true);
        KeysLine("tap " + std::to_string(now));
    } else if (step == 2 && now >= kWalkTapAt + kTapFrames) {
        step = 3;
        sample_game::PushWindowKey(SDL_SCANCODE_TAB, false);
    } else if (step == 3 && now >= kWalkFrames) {
        sample_game::PushWindowKey(SDL_SCANCODE_S, false);
        _exit(0);
    }
}

void Fight(Player& player, int32_t now)
{
    g_hands.Release(now);
    static bool armed = false;
    if (now == 0)
        armed = false;
    if (!armed) {
        if (g_hands.down.empty() && WalkInto(player, sample_game::kFightArea, sample_game::kFightAreaRadius, now)) {
            armed = true;
            KeysLine("armed " + std::to_string(now));
            g_hands.nextBeat = now;
        }
        return;
    }
    // The finishing blow's arrow shows while its prompt waits: the person flicks the arrow's way a moment after
    // seeing it, and again while the arrow still shows.
    const bool prompt = player.finisherType != 7 && Player::IsFinisherTimerRunning();
    if (!prompt) {
        g_promptSeenAt = -1;
        g_flicked = false;
    } else if (g_promptSeenAt < 0) {
        g_promptSeenAt = now;
    }
    float d = 0.0f;
    const Zako* grunt = NearestGrunt(player, &d);
    g_approach.See(grunt, d, now);
    if (!g_hands.down.empty())
        return;
    if (prompt) {
        if (now >= g_promptSeenAt + kFlickDelay && (!g_flicked || now >= g_hands.upAt + kFlickAgain)) {
            g_hands.Press({FlickKey(player.finisherType)}, now, kFlickFrames);
            g_flicked = true;
            ++g_flicks;
            KeysLine("flick " + std::to_string(now) + " " + std::to_string(player.finisherType));
        }
        return;
    }
    if (now < g_hands.nextBeat || grunt == nullptr)
        return;
    g_hands.nextBeat = now + kBeatFrames;
    g_whiffs.See(grunt);
    // The slash starts as Tab is let go: the person judges where a grunt that comes on will stand by then.
    const float then = d - g_approach.Closing() * float(kTapFrames + 2);
    // Once a grunt has fallen to a finishing blow the person no longer keeps out of the counter step's reach,
    // which cuts the other grunt down at once wherever it stands (a cautious one held in a corner, guarding,
    // is met by no slash from farther off).
    const float nearest = g_flicks > 0 && AnyGruntDown() ? 0.0f : kNearest;
    if (const Place* place = PlaceUnderfoot(player, kKnockMargin)) {
        KeysLine("off " + std::to_string(now));
        g_hands.Press(KeysAwayFrom(player, place->centre.x, place->centre.z), now, kStepFrames);
    } else if (d > kFarthest) {
        // A step in as long as the way to the grunt asks (the player walks about a quarter of a unit a frame).
        KeysLine("in " + std::to_string(now));
        g_hands.Press(KeysToward(player, grunt->position.x, grunt->position.z), now,
                      std::min(kBeatFrames - 2, std::max(3, int32_t((d - kFarthest + 1.5f) * 4.0f))));
    } else if (then < nearest) {
        KeysLine("out " + std::to_string(now));
        g_hands.Press(KeysOutFrom(player, grunt->position.x, grunt->position.z), now, kStepFrames);
    } else if (!g_approach.Judged()) {
        // Another grunt has just come to stand nearest: the person watches how fast it comes on before a tap
        // or a step in (taken as standing still, one walking in from behind came within the counter step's
        // reach by the slash and was cut down with no finishing blow).
        KeysLine("judge " + std::to_string(now));
    } else if (g_whiffs.count >= kWhiffsBeforeStepping && then > nearest + 1.0f) {
        // Half the way to the counter step's reach, and a little short of it.
        KeysLine("nearer " + std::to_string(now));
        g_whiffs.count = 0;
        g_hands.Press(KeysToward(player, grunt->position.x, grunt->position.z), now,
                      std::min(kStepFrames, std::max(3, int32_t((then - nearest - 0.5f) * 2.0f))));
    } else {
        KeysLine("tap " + std::to_string(now) + " " + std::to_string(d) + " " + std::to_string(then));
        g_hands.Press({SDL_SCANCODE_TAB}, now, kTapFrames);
        g_whiffs.Tap(*grunt);
    }
}

// Each tick once the sword is out:
//   fight FRAME X Z LIFE MOTION SLASH FINISHING [GRUNT]...
// with the game frames since the sword was out, the player's place (in tenths), life and motion, whether that is
// a slash and whether a finishing blow plays, and for each grunt
//   X,Z,MOTION,LIFE,LIFESTATE,TEMPERAMENT,STATE
// and the person's moves and what it saw:
//   armed FRAME   stand FRAME   in FRAME   out FRAME   off FRAME   judge FRAME   tap FRAME DISTANCE THEN
//   flick FRAME TYPE
//   over FRAME   back LIFE MAXLIFE
void ReportFight(const Player& player)
{
    std::ostringstream line;
    line << "fight " << g_fightFrames << " " << std::lround(10.0f * player.position.x) << " "
         << std::lround(10.0f * player.position.z) << " " << player.life << " " << player.motionId << " "
         << int(player.IsSlashAttackMotion()) << " " << int(player.IsFinishAttackMotion());
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor))
            line << " " << std::lround(grunt->position.x) << "," << std::lround(grunt->position.z) << ","
                 << grunt->motionId << "," << grunt->life << "," << int(grunt->lifeState) << ","
                 << grunt->temperament << "," << grunt->stateIndex;
    KeysLine(line.str());
}

// The game-over screen: Space tapped on its options, whose cursor starts on RETRY. A fight whose player falls
// has failed, and its run ends there.
void OverKeys()
{
    const auto* over = static_cast<const BwGameover*>(LiveFrontScreen(FrontScreen::GameOver));
    static int32_t ticks = 0;
    if (over == nullptr) {
        ticks = 0;
        return;
    }
    if (ticks == 0)
        KeysLine("over " + std::to_string(g_fightFrames));
    if (g_plan == Plan::Fight)
        _exit(0);
    ++ticks;
    if (over->state == BwGameover::kStoryMenu && ticks % 30 == 0)
        sample_game::PushWindowKey(SDL_SCANCODE_SPACE, true);
    else if (ticks % 30 == 4)
        sample_game::PushWindowKey(SDL_SCANCODE_SPACE, false);
    if (over->GetResult() == BwGameover::kResultRetry)
        g_backAt = 0;
}

bool AllGruntsDown()
{
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (const Zako* grunt = AsZako(actor); grunt != nullptr && grunt->lifeState < 2)
            return false;
    return true;
}

bool KeysTick()
{
    const bool result = g_keysGame.tick();
    if (++g_keysTicks == 1)
        sample_game::FocusWindow();
    sample_game::ChooseNewGameByKeys(g_keysTitleTicks);
    OverKeys();
    const YbGameTask* main = MainTask::current;
    ActorManager* actors = ActorManager::Instance();
    Player* player = actors != nullptr ? dynamic_cast<Player*>(actors->player) : nullptr;
    const bool inPlay = main != nullptr && main->mode == YbGameTask::kModePlay &&
                        main->step == sample_game::kPlayStep && player != nullptr;
    g_keysDraws.SeedOnce();
    if (!inPlay)
        return result;
    ++g_keysPlayTicks;
    const bool ready = sample_game::SampleGameDriver::SwordReady(*player);
    if (g_fightFrames < 0) {
        if (player->bladeDrawn != 0 && player->bladeLit == 0 && !ready && g_keysPlayTicks % 4 == 0)
            sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, true);
        else if (g_keysPlayTicks % 4 == 1)
            sample_game::PushWindowKey(SDL_SCANCODE_ESCAPE, false);
        if (!ready)
            return result;
        // From here each tick stands for exactly the case's frames: the pacing's longest step is that long,
        // and the time base moves on by as much again on every tick, whatever the host took.
        g_fightFrames = 0;
        SetFramePacingLongestStep(float(g_case->framesPerTick) / 60.0f);
        g_keysClock.emplace();
    } else {
        g_fightFrames += GameFrame.frames;
    }
    ReportFight(*player);
    if (g_backAt >= 0) {
        if (g_backAt == 0)
            KeysLine("back " + std::to_string(player->life) + " " + std::to_string(player->maxLife));
        if (++g_backAt > kWatchBack)
            _exit(0);
    } else if (g_plan == Plan::Fight) {
        Fight(*player, g_fightFrames);
    } else if (g_plan == Plan::Stand) {
        Stand(*player, g_fightFrames);
    } else {
        SlashWalking(g_fightFrames);
    }
    LeadingEngineClock::AddFrames(g_case->framesPerTick);
    if ((g_plan == Plan::Fight && (AllGruntsDown() || g_fightFrames > kFightBound)) ||
        (g_plan == Plan::Stand && g_fightFrames > kStandBound && g_backAt < 0))
        _exit(0);
    return result;
}

// One tick of the report's fight lines.
struct FightTick {
    struct Grunt {
        float life = 0.0f;
        int32_t motion = -1, lifeState = 0, temperament = -1;
    };
    int32_t frame = 0;
    float x = 0.0f, z = 0.0f, life = 0.0f;
    int32_t motion = -1;
    bool slash = false, finishing = false;
    std::vector<Grunt> grunts;
};

std::vector<FightTick> FightTicks(const std::string& report)
{
    std::vector<FightTick> ticks;
    for (const std::string& text : ReportValues(report, "fight")) {
        std::istringstream words(text);
        FightTick tick;
        int slash = 0, finishing = 0;
        words >> tick.frame >> tick.x >> tick.z >> tick.life >> tick.motion >> slash >> finishing;
        tick.x /= 10.0f;
        tick.z /= 10.0f;
        tick.slash = slash != 0;
        tick.finishing = finishing != 0;
        for (std::string word; words >> word;) {
            std::replace(word.begin(), word.end(), ',', ' ');
            std::istringstream fields(word);
            float x = 0.0f, z = 0.0f;
            FightTick::Grunt grunt;
            fields >> x >> z >> grunt.motion >> grunt.life >> grunt.lifeState >> grunt.temperament;
            tick.grunts.push_back(grunt);
        }
        ticks.push_back(tick);
    }
    return ticks;
}

// A run of one of the person's plans on one case, its report.
class SampleKeysRun : public ProgramSampleRun {
protected:
    std::string Play(Plan plan, const Case& playing)
    {
        g_plan = plan;
        g_backAt = -1;
        g_case = &playing;
        g_keysDraws = sample_game::SampleGameDriver(g_case->seed);
        g_keysReport = folder.Path("report.txt");
        g_keysTicks = g_keysTitleTicks = g_keysPlayTicks = 0;
        g_fightFrames = -1;
        g_hands = Hands();
        g_approach = Approach();
        g_promptSeenAt = -1;
        g_flicked = false;
        g_flicks = 0;
        g_whiffs = Whiffs();
        g_keysGame = GameMainHooks();
        GameHookTable hooks = g_keysGame;
        hooks.tick = KeysTick;
        EXPECT_EQ(Wait(StartWithHooks(kByKeysFrames, hooks)), 0) << folder.Read("errors.txt");
        return folder.Read("report.txt");
    }
};

class ProgramSampleFightByKeys : public SampleKeysRun, public ::testing::WithParamInterface<Case> {
protected:
    std::string Play(Plan plan) { return SampleKeysRun::Play(plan, GetParam()); }
};

using ProgramSampleSlashWhileWalking = SampleKeysRun;

// Tab tapped with S held, on the way back from the start: the player stops for a slash of the plain combo and,
// the stick still held, walks on once it has ended.
TEST_F(ProgramSampleSlashWhileWalking, TabWithTheStickHeldSlashesAndTheSlashStopsTheWalk)
{
    const Case once = {1, 1};
    const std::string report = Play(Plan::SlashWalking, once);
    const std::vector<FightTick> ticks = FightTicks(report);
    ASSERT_FALSE(ticks.empty()) << folder.Read("errors.txt");
    int32_t slashFrom = -1, slashTo = -1;
    float slashMoved = 0.0f, walkedBefore = 0.0f, walkedAfter = 0.0f;
    for (size_t i = 1; i < ticks.size(); ++i) {
        const FightTick &before = ticks[i - 1], &now = ticks[i];
        const float step = std::hypot(now.x - before.x, now.z - before.z);
        if (now.slash && slashTo < 0) {
            if (slashFrom < 0)
                slashFrom = now.frame;
            slashMoved += step;
        } else if (slashFrom < 0) {
            walkedBefore += step;
        } else {
            if (slashTo < 0)
                slashTo = now.frame;
            walkedAfter += step;
        }
    }
    ASSERT_GE(slashFrom, kWalkTapAt) << "Tab slashed\n" << report;
    EXPECT_LE(slashFrom, kWalkTapAt + kTapFrames + 2) << "as it was let go\n" << report;
    EXPECT_GT(walkedBefore, 5.0f) << "the player walked before\n" << report;
    EXPECT_LT(slashMoved, 1.0f) << "and stood while it slashed\n" << report;
    ASSERT_GT(slashTo, 0) << "the slash ended within the walk\n" << report;
    EXPECT_GT(walkedAfter, 1.0f) << "and walked on after it\n" << report;
}

TEST_P(ProgramSampleFightByKeys, AGruntReelsAtThePlainCombosSlashesOneFallsToTheFinishingBlowAndBothAreDown)
{
    const std::string report = Play(Plan::Fight);
    const std::vector<FightTick> ticks = FightTicks(report);
    ASSERT_FALSE(ticks.empty()) << folder.Read("errors.txt");
    std::vector<int32_t> flicks;
    for (const std::string& flick : ReportValues(report, "flick"))
        flicks.push_back(std::stoi(flick));
    bool reeled = false, finished = false;
    int32_t downAt = -1;
    std::set<int32_t> temperaments;
    int32_t finishingSince = -1;
    for (size_t i = 1; i < ticks.size(); ++i) {
        const FightTick &before = ticks[i - 1], &now = ticks[i];
        if (!now.finishing)
            finishingSince = -1;
        else if (finishingSince < 0)
            finishingSince = now.frame;
        // The finishing blow now under way was dealt by a flick of its prompt.
        const bool flicked = now.finishing && std::any_of(flicks.begin(), flicks.end(), [&](int32_t at) {
            return at >= finishingSince && at <= now.frame;
        });
        bool down = !now.grunts.empty();
        for (size_t g = 0; g < now.grunts.size() && g < before.grunts.size(); ++g) {
            const FightTick::Grunt &was = before.grunts[g], &is = now.grunts[g];
            reeled = reeled || (is.life < was.life && is.motion == sample_game::kSlashReaction);
            finished = finished || (was.lifeState < 2 && is.lifeState >= 2 && flicked);
            temperaments.insert(is.temperament);
            down = down && is.lifeState >= 2;
        }
        if (down && downAt < 0)
            downAt = now.frame;
    }
    EXPECT_TRUE(reeled) << "a grunt reeled at a slash of the plain combo\n" << report;
    EXPECT_TRUE(finished) << "a grunt fell to the finishing blow its prompt's flick dealt\n" << report;
    EXPECT_GE(downAt, 0) << "both grunts were down within " << kFightBound / 60 << " s\n" << report;
    EXPECT_TRUE(temperaments.count(0) != 0 && temperaments.count(1) != 0)
        << "the grunts met the player in both the cautious and the aggressive temperament\n" << report;
    std::printf("seed %u at %d: both down after %.1f s\n", GetParam().seed, 60 / GetParam().framesPerTick,
                downAt / 60.0);
}

TEST_P(ProgramSampleFightByKeys, StandingInTheWoundsAreaAmongTheGruntsABlowComesAndRetryBringsThePlayerBackWhole)
{
    const std::string report = Play(Plan::Stand);
    const auto first = [&report](const char* name) {
        const std::vector<std::string> values = ReportValues(report, name);
        return values.empty() ? -1 : std::stoi(values.front());
    };
    const int32_t stand = first("stand"), over = first("over");
    const std::string back = ReportOne(report, "back");
    float most = 0.0f;
    float sx = 0.0f, sz = 0.0f;
    for (const FightTick& tick : FightTicks(report)) {
        if (stand >= 0 && tick.frame == stand) {
            sx = tick.x;
            sz = tick.z;
        }
        if (stand >= 0 && tick.frame > stand && (over < 0 || tick.frame < over))
            most = std::max(most, std::hypot(tick.x - sx, tick.z - sz));
    }
    ASSERT_GE(stand, 0) << "the player reached the wound's area\n" << report;
    ASSERT_GE(over, 0) << "a grunt's blow ended its life\n" << report;
    EXPECT_LE(over - stand, kBlowWithin) << "within a minute of standing\n" << report;
    EXPECT_LT(most, kPushedAtMost) << "the grunts pressing it did not shove it across the stage\n" << report;
    std::istringstream whole(back);
    float life = 0.0f, maxLife = -1.0f;
    whole >> life >> maxLife;
    EXPECT_EQ(life, maxLife) << "RETRY brought it back whole\n" << report;
    EXPECT_GT(maxLife, sample_game::kWoundedLife) << report;
    std::printf("seed %u at %d: a blow %.1f s after standing, pushed %.1f\n", GetParam().seed,
                60 / GetParam().framesPerTick, (over - stand) / 60.0, most);
}

INSTANTIATE_TEST_SUITE_P(, ProgramSampleFightByKeys, ::testing::ValuesIn(sample_game::SeedCases()),
                         sample_game::SeedCaseName);

} // namespace
} // namespace program_sample_fight_by_keys
