// The fight as it grows, on the null graphics driver: the sample game's data set, the program's start-up in a
// forked child with the game's own hooks and the sample's player taken into play with the sword out (as
// SampleGameInPlay). There the stage's own two grunts are timed for kBefore frames; then the player is set down
// in the stage's fight area, whose script arms the grunts (the boss's arena arms its own), and the actor
// manager makes more of the sample's pipe grunts on rings around the player, until the argument's count
// stands on the stage; once they have loaded and closed in, kShortFight more frames are timed. The grunts
// strike the player and the player slashes every kSlashEvery frames, so the frames draw the blows' effects;
// both sides are kept alive (the player's life is given back each frame, the grunts and the boss have
// kGruntLife) so the count holds.
// Per frame, the main thread's CPU time from one tick's start to the next (the game's tick plus the frame
// presenter's work on that thread). Out come:
// - "p50_ms", "p99_ms", "worst_ms": the fight's frames at the argument's count;
// - "before_ms": the mean frame with the stage's own grunts, in the same run, just after the sword's show
//   (its tail still costs there: it reads above the later 2-grunt fight);
// - "per_grunt_us": (mean frame of the fight - mean frame of GruntFight/2) / (grunts - 2): what one more
//   grunt costs (only when GruntFight/2 ran before in the same program);
// - "process_ms": CPU time of every thread of the process per fight frame;
// - "grunts", "loaded": grunts on the stage at the end and how many of them loaded their resources, so a
//   figure taken with fewer grunts than asked for shows itself; "near": how many stand within kNear of the
//   player and "life_lost": the player's life the grunts' blows took over the timed frames (given back each
//   frame), "grunt_life_lost" the grunts' life the player's slashes took, so a fight without blows shows itself
//   (in the boss's arena also "bosses", the loaded bosses at the end, and "boss_life_lost");
// - "mean_ms": the fight's mean frame; at 2 (the stage's own grunts, none added) the floor to read the
//   other counts' per-grunt cost against, run to run;
// - "share_of_16.7ms": p99 against the 60 Hz frame; "over_16.7ms", "over_33.3ms": frames over the budget
//   and over twice it; "peak_rss_mb", "end_rss_mb": the process's peak and final resident memory.
// Reading per_grunt_us at 64 against 8 says whether the fight's cost grows faster than its grunts.
// BossArenaFight is the same fight in the boss's arena: the sample's driver takes the run straight on to it
// through the first stage's exit, where the poison boss stands ahead of the player and no grunt of the stage's
// own; the argument's count of grunts is made there (its counters are the grunt fight's, per_grunt_us aside).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "HookedProgramRun.h"
#include "SampleGameDriver.h"
#include "common/ThreadClock.h"
#include "engine/app/Bootstrap.h"
#include "game2/actor/ActorList.h"
#include "game2/enemy/Zako.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameMain.h"
#include "support/TempFolder.h"
#include "support/engine/ProgramRunFolder.h"
#include "support/game2/SampleGameNames.h"

namespace {

constexpr int kFightSettle = 10;
constexpr int kBefore = 60;
// Frames for the new grunts to load their resources and reach the player before the timing starts.
constexpr int kCloseIn = 120;
constexpr int kShortFight = 600;
// The long fight: hitches and memory over 10,000 frames; resident memory is taken once the first minute of it
// has passed and again at its end.
constexpr int kLongFight = 10000;
constexpr int kFirstMinute = 3600;
constexpr double kBudget = 1.0 / 60.0;
// The sample's pipe grunt: the only kind whose motions the sample holds (the others load but stand without a
// motion, statues that neither move nor strike).
constexpr int32_t kFightKinds[] = {3};
// How near the player must come for a grunt to notice it: a grunt made here has no stage entry to give it its
// range (the stage's own get theirs from its script), so it takes the class's default.
constexpr float kNoticeRange = 150.0f;
constexpr int kSlashEvery = 30;
// Far more than the slashes of a run take: no grunt dies and the count holds.
constexpr float kGruntLife = 1.0e6f;

GameHookTable g_fightGame;
std::string g_fightReport;
int g_fightGrunts = 0;
int g_fightFrames = kShortFight;
// The stage's own grunts, and the mean frame of the fight with only them (GruntFight/2, which runs first).
constexpr int kFloorGrunts = 2;
double g_fightFloor = 0;

// The process's resident memory now, in bytes; 0 when it cannot be read.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    return statm >> pages >> resident ? resident * double(sysconf(_SC_PAGESIZE)) : 0.0;
}

// Bytes the heap has handed out and not taken back (its own blocks and the mapped ones): with the resident
// count, tells the heap's growth from the rest of the process's.
double HeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd);
}

// The kernel's high-water mark lags the resident count it is taken from: the larger of the two.
double PeakResidentBytes()
{
    rusage usage{};
    const double mark = getrusage(RUSAGE_SELF, &usage) == 0 ? double(usage.ru_maxrss) * 1024.0 : 0.0;
    return std::max(mark, ResidentBytes());
}

struct FightRun {
    sample_game::SampleGameDriver driver;
    int settled = 0;
    int before = 0;
    int closeIn = 0;
    bool spawned = false;
    int added = 0;
    double beforeSum = 0;
    std::vector<double> frames;
    double processSum = 0;
    double lastThread = 0, lastProcess = 0;
    float lifeAtSpawn = 0;
    double lifeLost = 0;
    double gruntLifeAtSpawn = 0, bossLifeAtSpawn = 0;
    int sinceSpawn = 0;
    bool inBossArena = false;
    double residentAfterMinute = 0;
    double heapAfterMinute = 0;
};
FightRun g_fight;

// Grunts on the stage, how many loaded, and how many stand within kNear of `player` (when given).
constexpr float kNear = 30.0f;
void CountGrunts(int* grunts, int* loaded, const Actor* player = nullptr, int* near = nullptr)
{
    *grunts = 0;
    *loaded = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (const Zako* grunt = AsZako(actor)) {
            ++*grunts;
            *loaded += grunt->loadState == Actor::kLoaded;
            if (player != nullptr) {
                const float dx = grunt->position.x - player->position.x, dz = grunt->position.z - player->position.z;
                *near += dx * dx + dz * dz < kNear * kNear;
            }
        }
    }
}

// The life of the grunts (or of the bosses), all together.
double LifeOf(bool bosses)
{
    double life = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (bosses ? Actor::IsBossKind(actor->kind) : Actor::IsGruntKind(actor->kind))
            life += actor->life;
    return life;
}

// Bosses on the stage that have loaded their resources.
int LoadedBosses()
{
    int bosses = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        bosses += Actor::IsBossKind(actor->kind) && actor->loadState == Actor::kLoaded;
    return bosses;
}

// Makes grunts on rings around the player until `wanted` stand on the stage; the number made.
int AddGrunts(const Player& player, int wanted)
{
    int grunts = 0, loaded = 0;
    CountGrunts(&grunts, &loaded);
    ActorManager* actors = ActorManager::Instance();
    int made = 0;
    for (int i = 0; grunts + made < wanted && i < wanted * 2; ++i) {
        const float radius = 30.0f + 12.0f * float(i / 16);
        const float angle = 6.2831853f * float(i % 16) / 16.0f + 0.2f * float(i / 16);
        const Vec3 at{player.position.x + radius * std::cos(angle), player.position.y,
                      player.position.z + radius * std::sin(angle)};
        const int32_t kind = kFightKinds[i % (sizeof(kFightKinds) / sizeof(kFightKinds[0]))];
        made += actors->CreateCmnObjNow(kind, at, Vec3{0, 0, 0}) != nullptr;
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (Actor::IsGruntKind(actor->kind) || Actor::IsBossKind(actor->kind))
            actor->life = actor->maxLife = kGruntLife;
        if (Zako* grunt = AsZako(actor))
            grunt->noticeDistance = std::max(grunt->noticeDistance, kNoticeRange);
    }
    return made;
}

void WriteFightReport(const FightRun& run)
{
    std::vector<double> sorted = run.frames;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))]; };
    double sum = 0;
    int overBudget = 0, overTwice = 0;
    for (const double frame : sorted) {
        sum += frame;
        overBudget += frame > kBudget;
        overTwice += frame > 2.0 * kBudget;
    }
    // The player as it is now: the fight may have ended it.
    ActorManager* actors = ActorManager::Instance();
    const Player* player = actors != nullptr ? dynamic_cast<const Player*>(actors->player) : nullptr;
    int grunts = 0, loaded = 0, near = 0;
    CountGrunts(&grunts, &loaded, player, &near);
    if (std::ofstream report(g_fightReport); report)
        report << sorted.size() << " " << at(0.5) << " " << at(0.99) << " " << sorted.back() << " "
               << sum / double(sorted.size()) << " " << run.beforeSum / kBefore << " " << run.processSum << " "
               << run.added << " " << grunts << " " << loaded << " " << near << " "
               << run.lifeLost << " " << run.gruntLifeAtSpawn - LifeOf(false) << " "
               << run.bossLifeAtSpawn - LifeOf(true) << " " << LoadedBosses() << " " << overBudget << " "
               << overTwice << " " << run.residentAfterMinute << " " << ResidentBytes() << " "
               << PeakResidentBytes() << " " << run.heapAfterMinute << " " << HeapBytes() << "\n";
}

bool FightTick()
{
    FightRun& run = g_fight;
    const double thread = bench::ThreadSeconds(), process = bench::ProcessSeconds();
    if (run.lastThread != 0) {
        // The previous tick's start to this one's: one whole frame of the main thread.
        const double frame = thread - run.lastThread;
        if (run.before < kBefore) {
            run.beforeSum += frame;
            ++run.before;
        } else if (run.spawned && run.closeIn >= kCloseIn) {
            if (run.frames.empty()) {
                run.gruntLifeAtSpawn = LifeOf(false);
                run.bossLifeAtSpawn = LifeOf(true);
            }
            run.frames.push_back(frame);
            run.processSum += process - run.lastProcess;
            if (int(run.frames.size()) == kFirstMinute) {
                run.residentAfterMinute = ResidentBytes();
                run.heapAfterMinute = HeapBytes();
            }
            if (int(run.frames.size()) == g_fightFrames) {
                WriteFightReport(run);
                _exit(0);
            }
        } else if (run.spawned) {
            ++run.closeIn;
        }
    }
    const bool result = g_fightGame.tick();
    Player* player = run.driver.Step();
    if (run.spawned && player != nullptr) {
        if (run.closeIn >= kCloseIn)
            run.lifeLost += run.lifeAtSpawn - player->life;
        player->life = run.lifeAtSpawn;
        if (++run.sinceSpawn % kSlashEvery == 0)
            program_pad::TapNextTick(kGcPadY);
    }
    if (player != nullptr && sample_game::SampleGameDriver::SwordReady(*player) && run.settled < kFightSettle)
        ++run.settled;
    if (run.settled >= kFightSettle) {
        if (run.before == kBefore && !run.spawned && player != nullptr) {
            run.spawned = true;
            // Held from the start, so the measurement's own storage is not in the heap's growth.
            run.frames.reserve(size_t(g_fightFrames));
            // Into the first stage's fight area, whose script arms the grunts; armed here as well, as its command
            // does, so that the fight does not hang on the area's check.
            if (!run.inBossArena)
                player->SetPositionOnGround({sample_game::kFightArea.x, player->position.y, sample_game::kFightArea.z},
                                           0);
            ActorManager::Instance()->enemyActionFlag = 1.0f;
            run.added = AddGrunts(*player, g_fightGrunts);
            run.lifeAtSpawn = player->Life();
        }
        run.lastThread = thread;
        run.lastProcess = process;
    }
    return result;
}

struct FightFigures {
    int frames = 0;
    double p50 = 0, p99 = 0, worst = 0, mean = 0, before = 0, process = 0;
    int added = 0, grunts = 0, loaded = 0, near = 0;
    double lifeLost = 0, gruntLifeLost = 0, bossLifeLost = 0;
    int bosses = 0;
    int overBudget = 0, overTwice = 0;
    double residentAfterMinute = 0, residentEnd = 0, residentPeak = 0, heapAfterMinute = 0, heapEnd = 0;
};

bool RunFight(int grunts, int frames, FightFigures* figures, bool inBossArena = false)
{
    g_fight = FightRun();
    g_fight.inBossArena = inBossArena;
    if (inBossArena)
        g_fight.driver.GoToBossArena();
    TempFolder folder;
    if (!WriteSampleGameFolder(folder))
        return false;
    g_fightReport = folder.Path("report.txt");
    g_fightGrunts = grunts;
    g_fightFrames = frames;
    g_fightGame = GameMainHooks();
    GameHookTable hooks = g_fightGame;
    hooks.tick = FightTick;
    // Room for play to begin (some 400 frames) and the grunts to close in.
    if (!RunHookedProgram(folder, frames + 3000, hooks))
        return false;
    std::ifstream report(folder.Path("report.txt"));
    FightFigures& f = *figures;
    return report >> f.frames >> f.p50 >> f.p99 >> f.worst >> f.mean >> f.before >> f.process >> f.added >>
               f.grunts >> f.loaded >> f.near >> f.lifeLost >> f.gruntLifeLost >> f.bossLifeLost >>
               f.bosses >> f.overBudget >> f.overTwice >>
               f.residentAfterMinute >> f.residentEnd >> f.residentPeak >> f.heapAfterMinute >> f.heapEnd &&
           f.frames == frames;
}

void FightCounters(benchmark::State& state, const FightFigures& f, int frames, bool inBossArena = false)
{
    state.counters["p50_ms"] = 1000.0 * f.p50;
    state.counters["p99_ms"] = 1000.0 * f.p99;
    state.counters["worst_ms"] = 1000.0 * f.worst;
    state.counters["mean_ms"] = 1000.0 * f.mean;
    state.counters["before_ms"] = 1000.0 * f.before;
    state.counters["process_ms"] = 1000.0 * f.process / frames;
    // The arena has no floor of the stage's own grunts to read one more grunt's cost against.
    if (!inBossArena && f.grunts == kFloorGrunts)
        g_fightFloor = f.mean;
    else if (!inBossArena && g_fightFloor > 0 && f.grunts > kFloorGrunts)
        state.counters["per_grunt_us"] = 1e6 * (f.mean - g_fightFloor) / double(f.grunts - kFloorGrunts);
    state.counters["grunts"] = f.grunts;
    state.counters["loaded"] = f.loaded;
    state.counters["near"] = f.near;
    state.counters["life_lost"] = f.lifeLost;
    state.counters["grunt_life_lost"] = f.gruntLifeLost;
    if (inBossArena) {
        state.counters["bosses"] = f.bosses;
        state.counters["boss_life_lost"] = f.bossLifeLost;
    }
    state.counters["share_of_16.7ms"] = f.p99 / kBudget;
    state.counters["over_16.7ms"] = f.overBudget;
    state.counters["over_33.3ms"] = f.overTwice;
    state.counters["peak_rss_mb"] = f.residentPeak / (1024.0 * 1024.0);
    state.counters["end_rss_mb"] = f.residentEnd / (1024.0 * 1024.0);
}

void GruntFight(benchmark::State& state)
{
    const int wanted = int(state.range(0));
    FightFigures f;
    for (auto _ : state) {
        if (!RunFight(wanted, kShortFight, &f)) {
            state.SkipWithError("the program did not play the sample into the fight and time its frames");
            return;
        }
        state.SetIterationTime(f.mean);
    }
    FightCounters(state, f, kShortFight);
}
BENCHMARK(GruntFight)->Arg(2)->Arg(8)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BossArenaFight(benchmark::State& state)
{
    FightFigures f;
    for (auto _ : state) {
        if (!RunFight(int(state.range(0)), kShortFight, &f, true)) {
            state.SkipWithError("the program did not play the sample into the boss's arena and time its frames");
            return;
        }
        state.SetIterationTime(f.mean);
    }
    FightCounters(state, f, kShortFight, true);
}
BENCHMARK(BossArenaFight)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The 64-grunt fight over 10,000 frames: frames over the budget and over twice it, and resident memory once the
// first minute has passed ("minute_rss_mb") against the end's: growth after the first minute is a leak;
// "minute_heap_mb" and "end_heap_mb" say whether the heap is what grew.
void GruntFightLong(benchmark::State& state)
{
    FightFigures f;
    for (auto _ : state) {
        if (!RunFight(int(state.range(0)), kLongFight, &f)) {
            state.SkipWithError("the program did not play the sample into the fight and time its frames");
            return;
        }
        state.SetIterationTime(f.mean);
    }
    FightCounters(state, f, kLongFight);
    state.counters["minute_rss_mb"] = f.residentAfterMinute / (1024.0 * 1024.0);
    state.counters["minute_heap_mb"] = f.heapAfterMinute / (1024.0 * 1024.0);
    state.counters["end_heap_mb"] = f.heapEnd / (1024.0 * 1024.0);
}
BENCHMARK(GruntFightLong)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
