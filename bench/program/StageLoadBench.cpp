// Loading a stage as it grows, on the null graphics driver: the program's start-up in a forked child with the
// game's hooks (as the stage-visit benchmarks), the first character taken into play on a small first stage;
// after kSettle frames there the child asks for a second stage whose model holds the argument's number of
// models (each a root node with its own mesh, material and texture) and whose archive entry is stored with
// the argument's kind. From the request to the first frame in play on the second stage:
// - "frames", "wall_ms": the frames and the wall time the change took (the fades included, paced at 60 Hz);
// - "process_ms", "main_ms": CPU time of every thread and of the main thread over those frames; "loader_ms"
//   the two loading threads' and "main_load_ms" the main thread's share of load_ms below;
// - "load_ms": what the load itself cost: the CPU time of the two threads that read and unpack the stage's
//   list (the resource loop, which reads the archive entry, and the LZ reader) over those frames, plus the
//   main thread's time over them less its own mean frame in play on the first stage just before the
//   request times the frames (what every frame pays, fades or not): the stage built from the list;
// - "decode_ms": in the same benchmark run, the plain library's call on the entry's stored bytes (inflate,
//   ZSTD_decompress, a copy for a stored entry, a copy through the mask for a masked one), and "lz_ms" the
//   game's own LZ decode of the list inside it, which the loader runs as well; "of_decode" = load_ms /
//   decode_ms, "of_decode_lz" = load_ms / (decode_ms + lz_ms);
// - "entry_kb", "list_kb": the entry's stored size and the stage list's size once decoded;
// - "per_model_us": load_ms per model, to read the growth from 10 to 400 against.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "HookedProgramRun.h"
#include "ProgramStageVisit.h"
#include "common/PlainDecode.h"
#include "common/ThreadClock.h"
#include "engine/app/Bootstrap.h"
#include "engine/files/ResourceLoader.h"
#include "engine/files/VfsFormat.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/main/GameMain.h"
#include "libsrc2/ravav/file/GcLz.h"
#include "libsrc2/ravav/file/GcLzFileReader.h"
#include "support/TempFolder.h"
#include "support/VfsWriter.h"
#include "support/engine/ProgramRunFolder.h"

namespace {

constexpr const char* kFirstStage = "STG0100";
constexpr const char* kLoadStage = "STG0101";
constexpr int kSettle = 30;
constexpr int kLoadFrameLimit = 3000;
constexpr uint16_t kTextureSide = 32;
constexpr int kDecodeRepeats = 20;

GameHookTable g_loadGame;
std::string g_loadReport;

// The CPU time of the process's threads of the given name: the kernel's clock of a thread by its id (the
// clock id the C library builds for pthread_getcpuclockid, from a thread we hold no handle of).
double ThreadsCpuSeconds(const char* name)
{
    double seconds = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 0;
    while (const dirent* task = readdir(tasks)) {
        const int tid = std::atoi(task->d_name);
        if (tid <= 0)
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string threadName;
        if (!std::getline(comm, threadName) || threadName != name)
            continue;
        timespec used;
        const auto clock = clockid_t((~unsigned(tid) << 3) | 6u);
        if (clock_gettime(clock, &used) == 0)
            seconds += double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
    }
    closedir(tasks);
    return seconds;
}

double LoaderCpuSeconds()
{
    return ThreadsCpuSeconds(ResourceLoader::kThreadName) + ThreadsCpuSeconds(GcLzFileReader::kThreadName);
}

bool InPlayOn(const char* stage)
{
    const StageManager* manager = StageManager::Instance();
    return manager != nullptr && manager->state == kStageRunning && manager->loadStep == kLoadDone &&
           std::strcmp(manager->currentName, stage) == 0 && MainPortSet.player != nullptr &&
           MainPortSet.player->IsReady();
}

// The child's steps: into play on the first stage, kSettle frames timed there, the request, the change.
struct LoadSteps {
    program_stage::VisitSteps visit;
    int settled = 0;
    double settleStartMain = 0;
    bool requested = false;
    bool leftPlay = false;
    int frames = 0;
    double wall = 0, process = 0, main = 0, loader = 0, floor = 0;
};
LoadSteps g_load;

bool StageLoadTick()
{
    LoadSteps& s = g_load;
    const bool result = g_loadGame.tick();
    s.visit.Advance(kFirstStage, true);
    if (!s.requested) {
        if (!InPlayOn(kFirstStage))
            return result;
        if (s.settled == 0)
            s.settleStartMain = bench::ThreadSeconds();
        if (++s.settled <= kSettle)
            return result;
        s.floor = (bench::ThreadSeconds() - s.settleStartMain) / kSettle;
        if (MainPortSet.stage == nullptr || !MainPortSet.stage->RequestStageByName(kLoadStage, kStageNoSetUp, 0, 0))
            return result;
        s.requested = true;
        s.wall = bench::WallSeconds();
        s.process = bench::ProcessSeconds();
        s.main = bench::ThreadSeconds();
        s.loader = LoaderCpuSeconds();
        return result;
    }
    ++s.frames;
    if (!InPlayOn(kLoadStage)) {
        s.leftPlay = true;
        return result;
    }
    if (!s.leftPlay)
        return result;
    program_stage::ReportLine(g_loadReport, std::to_string(s.frames) + " " + std::to_string(bench::WallSeconds() - s.wall) +
                                                " " + std::to_string(bench::ProcessSeconds() - s.process) + " " +
                                                std::to_string(bench::ThreadSeconds() - s.main) + " " +
                                                std::to_string(s.floor) + " " +
                                                std::to_string(LoaderCpuSeconds() - s.loader));
    // The figures are out: the rest of the frame limit would only cost the benchmark's time.
    _exit(0);
}

// Texels that differ from model to model and compress about as painted textures do: smooth runs with noise.
std::vector<uint8_t> ModelTexels(int model)
{
    std::vector<uint8_t> texels(size_t(kTextureSide) * kTextureSide * 4);
    uint32_t noise = 2654435761u * uint32_t(model + 1);
    for (size_t i = 0; i < texels.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        texels[i] = uint8_t((i / 4 % kTextureSide) * 4 + uint32_t(model) * 7 + (noise >> 29));
    }
    return texels;
}

// The second stage's model: a ground root and models boxes on a grid, each with its own texture.
Gm2Writer LoadStageModel(int models)
{
    Gm2Writer model;
    model.materials.resize(1);
    model.materials[0].name = "M";
    Gm2Writer::Node ground;
    ground.name = "GROUND";
    model.roots = {ground};
    for (int i = 0; i < models; ++i) {
        Gm2Writer::Texture texture;
        texture.name = "T" + std::to_string(i);
        texture.width = texture.height = kTextureSide;
        texture.texels = ModelTexels(i);
        model.textures.push_back(texture);
        Gm2Writer::Material material;
        material.name = "M" + std::to_string(i);
        material.layers[0].texture = i;
        model.materials.push_back(material);

        Gm2Writer::Node box;
        box.name = "B" + std::to_string(i);
        box.translation[0] = float(i % 20) * 30.0f - 300.0f;
        box.translation[2] = float(i / 20) * 30.0f - 300.0f;
        const float w = 4.0f + float(i % 5), h = 8.0f + float(i % 7);
        box.positions = {-w, 0, -w, w, 0, -w, -w, 0, w, w, 0, w, -w, h, -w, w, h, -w, -w, h, w, w, h, w};
        box.boxCentre[1] = h / 2;
        box.boxHalf[0] = box.boxHalf[2] = w;
        box.boxHalf[1] = h / 2;
        Gm2Writer::Mesh mesh;
        mesh.material = i + 1;
        mesh.positionCount = 8;
        box.meshes = {mesh};
        model.roots.push_back(box);
    }
    return model;
}

struct LoadFigures {
    int frames = 0;
    double wall = 0, process = 0, main = 0, floor = 0, loader = 0;
};

// One run: false when the child did not reach play on the second stage.
bool RunStageLoad(uint32_t kind, const std::string& list, LoadFigures* figures)
{
    TempFolder folder;
    WriteProgramRunFolder(folder);
    VfsWriter data = program_stage::VisitData();
    program_stage::AddFirstCharacter(data);
    data.AddFile(std::string("STG/") + kFirstStage + "/" + kFirstStage + ".BIN", program_stage::StageList(kFirstStage));
    data.AddFile(std::string("STG/") + kLoadStage + "/" + kLoadStage + ".BIN", list, kind);
    folder.Write("game/data.vfs", data.Build());
    g_loadReport = folder.Path("report.txt");
    g_loadGame = GameMainHooks();
    g_load = LoadSteps();
    GameHookTable hooks = g_loadGame;
    hooks.tick = StageLoadTick;
    if (!RunHookedProgram(folder, kLoadFrameLimit, hooks))
        return false;
    std::ifstream report(folder.Path("report.txt"));
    return bool(report >> figures->frames >> figures->wall >> figures->process >> figures->main >> figures->floor >>
                  figures->loader);
}

void StageLoad(benchmark::State& state)
{
    const auto kind = uint32_t(state.range(0));
    const auto models = int(state.range(1));
    const std::string list = program_stage::StageListOf(kLoadStage, LoadStageModel(models));
    const std::string stored = VfsWriter::Encode(list, kind);
    std::vector<uint8_t> decoded(list.size());
    std::vector<uint8_t> unpacked(GcLzRawSize(list.data()));

    LoadFigures sum;
    bench::ThreadTimer decode, lz;
    for (auto _ : state) {
        LoadFigures run;
        if (!RunStageLoad(kind, list, &run)) {
            state.SkipWithError("the program did not change to the second stage and reach play on it");
            return;
        }
        state.SetIterationTime(run.wall);
        sum.frames += run.frames;
        sum.wall += run.wall;
        sum.process += run.process;
        sum.main += run.main;
        sum.floor += run.floor * run.frames;
        sum.loader += run.loader;
        bool decodedOk = true;
        for (int i = 0; i < kDecodeRepeats; ++i) {
            decode.Time([&] { decodedOk = decodedOk && bench::PlainDecode(kind, stored, decoded.data(), list.size()); });
            lz.Time([&] { decodedOk = decodedOk && GcLzDecode(decoded.data(), unpacked.data()) == unpacked.size(); });
            benchmark::ClobberMemory();
        }
        if (!decodedOk) {
            state.SkipWithError("the plain decode of the entry failed");
            return;
        }
    }
    const double runs = double(state.iterations());
    const double decodeMs = 1000.0 * decode.Seconds() / (runs * kDecodeRepeats);
    const double lzMs = 1000.0 * lz.Seconds() / (runs * kDecodeRepeats);
    const double loadMs = 1000.0 * (sum.loader + sum.main - sum.floor) / runs;
    state.counters["frames"] = double(sum.frames) / runs;
    state.counters["wall_ms"] = 1000.0 * sum.wall / runs;
    state.counters["process_ms"] = 1000.0 * sum.process / runs;
    state.counters["main_ms"] = 1000.0 * sum.main / runs;
    state.counters["main_load_ms"] = 1000.0 * (sum.main - sum.floor) / runs;
    state.counters["loader_ms"] = 1000.0 * sum.loader / runs;
    state.counters["load_ms"] = loadMs;
    state.counters["decode_ms"] = decodeMs;
    state.counters["lz_ms"] = lzMs;
    state.counters["of_decode"] = loadMs / decodeMs;
    state.counters["of_decode_lz"] = loadMs / (decodeMs + lzMs);
    state.counters["entry_kb"] = double(stored.size()) / 1024.0;
    state.counters["list_kb"] = double(unpacked.size()) / 1024.0;
    state.counters["per_model_us"] = 1000.0 * loadMs / models;
}
BENCHMARK(StageLoad)
    ->ArgsProduct({{kVfsStored, kVfsMasked, kVfsDeflate, kVfsZstd}, {10, 100, 400}})
    ->ArgNames({"kind", "models"})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
