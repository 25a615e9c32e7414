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

// A stage whose list has the table: the array holds one graph per entry, each loaded from its entry's
// data within the entry's size. Without the table (null) the array stays as it is.
void LoadNavGraphs(RslTable* table);
// Every graph destroyed: no storage, count 0.
void FreeNavGraphs();
// The graph at the index, or null outside [0, NavGraphCount).
NavGraph* GetNavGraph(int32_t index);
void DecrementNavGraphThrottles();
void DrawNavGraphsDebug();
