#pragma once
// The stage's navigation graphs: one per entry of the stage list's "PATHFIND" table, in entry order,
// built by the stage's resource load and destroyed at its unload. Graph 0 keeps points across height
// steps when it simplifies. An entry whose image is missing or refused leaves its graph not loaded, and
// paths over it are straight. The attack coordinator's task lowers every graph's throttle and draws their
// debug views each frame. Game thread only.
#include <cstdint>

#include "game2/enemy/NavGraph.h"
#include "game2/enemy/TaggedArray.h"

class RslTable;

// Tag "SVASTM".
extern TaggedArray<NavGraph> NavGraphArray;
extern int32_t NavGraphCount;

// Together a stage's graphs may hold distance tables of at most this many bytes (one graph of the most
// nodes): each table is N x N floats, and a few large graphs would take more than the program has.
constexpr uint32_t kNavStageTableBytes = uint32_t(kNavMaxNodes) * uint32_t(kNavMaxNodes) * sizeof(float);

// A stage whose list has the table: the array holds one graph per entry, each loaded from its entry's
// data within the entry's size. An entry refused (not a navigation image, past the stage's table budget,
// or without storage) is reported with the stage's name and the entry's index and stays not loaded.
// Without the table (null) the array stays as it is.
void LoadNavGraphs(RslTable* table, const char* stage);
// Every graph destroyed: no storage, count 0.
void FreeNavGraphs();
// The graph at the index, or null outside [0, NavGraphCount).
NavGraph* GetNavGraph(int32_t index);
void DecrementNavGraphThrottles();
void DrawNavGraphsDebug();
