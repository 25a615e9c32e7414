#pragma once
// The walk over the pest job's figures in the job sprite list, newest first: the floor items, the pests
// in reverse order of their making, then the hero. Main thread only.
#include "game2/jobmission/JobSprite.h"

// Calls visit(figure) for every figure of type T in list order. A figure may not unlink others on the way;
// it may leave the walk by unlinking itself only after it was visited.
template <typename T, typename Visit>
void ForEachPestFigure(Visit&& visit)
{
    GcNode* node = JobSprite::List()->Next();
    while (node != nullptr) {
        GcNode* next = node->Next();
        if (T* figure = dynamic_cast<T*>(node))
            visit(*figure);
        node = next;
    }
}
