/*
 * Expands short runs of codes into one array indexed by effect id, and turns blood and finish ids
 * into the model and node names to look up. The row order carries the ids: adding, removing or
 * resizing a row in kSpawnCodeRuns shifts every code after it, while the blood runs, the finish
 * list and the id tests in CreateTableEffect hold fixed numbers that would then have to move too.
 */
#include "game2/effect/EffectSpawnCodes.h"

#include <cstdio>
#include <cstring>

namespace {

using CodeTable = std::array<EffectSpawnCode, 167>;

// A run of codes that differ in their last three digits.
struct SpawnCodeRun {
    const char* prefix; // five characters
    int32_t first;
    // The row {"BLD01", 30, 8} stands for BLD01030 to BLD01037, which land on ids 75 to 82.
    int32_t count;
};

// The table in id order: single codes are runs of one.
constexpr SpawnCodeRun kSpawnCodeRuns[] = {
    {"SNW00", 0, 1},   {"KEL01", 0, 1},   {"KEL01", 30, 1},  {"SKE01", 1, 1},   {"MGN04", 10, 1},
    {"JPY10", 50, 1},  {"RKT14", 10, 1},  {"HEN11", 0, 1},   {"DSL09", 10, 2},  {"DSR09", 10, 1},
    {"SKD01", 20, 1},  {"GYD02", 60, 1},  {"AMD03", 90, 1},  {"MGD04", 20, 1},  {"SPD05", 30, 1},
    {"POD06", 30, 1},  {"LED07", 40, 1},  {"CED08", 20, 1},  {"DSD09", 20, 1},  {"JPD10", 30, 1},
    {"MOD11", 10, 1},  {"GSD12", 30, 1},  {"ASD13", 20, 1},  {"RKD14", 20, 1},  {"JBD15", 50, 1},
    {"PCT01", 30, 1},  {"PCT07", 30, 5},  {"PCT11", 0, 15},  {"PCT11", 900, 25}, {"PCT15", 70, 1},
    {"BLD01", 20, 2},  {"BLD01", 30, 8},  {"BLD02", 50, 13}, {"BLD05", 30, 1},  {"BLD05", 40, 1},
    {"BLD06", 30, 6},  {"BLD08", 20, 10}, {"BLD09", 20, 4},  {"BLD10", 20, 2},  {"BLD10", 30, 2},
    {"BLD11", 10, 2},  {"BLD12", 30, 5},  {"BLD14", 20, 2},  {"BLD14", 30, 2},  {"BLD06", 36, 8},
    {"BAP02", 50, 1},  {"BBP02", 50, 1},  {"GYP02", 60, 1},  {"SPP05", 30, 1},  {"POP06", 30, 1},
    {"CEP08", 20, 1},  {"EAP07", 30, 10}, {"GSP12", 30, 1},  {"RKP14", 20, 1},  {"MON02", 0, 1},
    {"FAW00", 0, 1},   {"FAB00", 0, 1},   {"BEA03", 0, 1},   {"BEB03", 0, 1},   {"SUB01", 0, 1},
    {"SUB75", 0, 1},   {"FIL75", 0, 1},
};

CodeTable BuildCodeTable()
{
    CodeTable table{};
    size_t id = 0;
    // The id runs on from row to row, and its bound stops rows beyond the table from writing past
    // it. Five prefix characters and three digits fill eight of the nine bytes; % 1000 keeps the
    // number from growing a fourth digit.
    for (const SpawnCodeRun& run : kSpawnCodeRuns)
        for (int32_t i = 0; i < run.count && id < table.size(); ++i, ++id)
            std::snprintf(table[id].data(), table[id].size(), "%s%03d", run.prefix, int(run.first + i) % 1000);
    return table;
}

// Blood ids: a run of ids on one model, nodes numbered on from firstNode.
struct SpawnBloodRun {
    int32_t firstId;
    // Inclusive: a run of one id has firstId equal to lastId.
    int32_t lastId;
    const char* model;
    int32_t firstNode;
};

constexpr SpawnBloodRun kSpawnBloodRuns[] = {
    {73, 82, "SKE11", 30},   {83, 87, "BGA11", 40},   {88, 91, "BGB11", 45},   {92, 92, "BGB11", 39},
    {93, 94, "GYN12", 50},   {95, 95, "GYN11", 97},   {96, 96, "SPU11", 52},   {97, 97, "SPB10", 53},
    {98, 103, "POP12", 54},  {104, 113, "CEW11", 60}, {114, 115, "DSL11", 70}, {116, 117, "DSR11", 72},
    {118, 121, "JPY11", 74}, {122, 123, "MOE11", 78}, {124, 128, "GSR11", 80}, {129, 132, "RKT11", 85},
    {133, 140, "POP12", 89},
};

constexpr const char* kSpawnFinishModels[] = {
    "BGA10",   "BGB10",   "GYN12",   "SPU11",   "POP10",   "CEW11",   "EAA1010", "EAA1011", "EAA1012",
    "EAA1013", "EAA1014", "EAA1015", "EAA1016", "EAA1017", "EAA1018", "EAA1019", "GSR11",   "RKT11",
};
constexpr int32_t kFirstFinishId = 141;

} // namespace

const std::array<EffectSpawnCode, 167>& EffectSpawnCodeTable()
{
    static const CodeTable table = BuildCodeTable();
    return table;
}

bool EffectSpawnBloodSite(int32_t id, const char** model, char node[8])
{
    // The outputs are written only on a match; for an id outside the runs they keep what the
    // caller put there.
    for (const SpawnBloodRun& run : kSpawnBloodRuns) {
        if (id < run.firstId || id > run.lastId)
            continue;
        *model = run.model;
        // Id 90 lies in the run from 88 with first node 45, so 45 + 90 - 88 = 47 gives BLD047: six
        // characters and the terminator, within the 8 bytes.
        std::snprintf(node, 8, "BLD0%02d", int(run.firstNode + id - run.firstId));
        return true;
    }
    return false;
}

const char* EffectSpawnFinishModel(int32_t id)
{
    // Id 147 gives index 6, EAA1010; an id below 141 goes negative and is refused.
    const int32_t n = id - kFirstFinishId;
    if (n < 0 || n >= int32_t(std::size(kSpawnFinishModels)))
        return nullptr;
    return kSpawnFinishModels[n];
}
