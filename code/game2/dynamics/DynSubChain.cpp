/*
 * Adds hanging sub-chains to a list and steps one only while it has an input or its points still
 * move.
 */
#include "game2/dynamics/DynSubChain.h"

#include <new>

#include "game2/dynamics/DynObjectList.h"

void DynSubChain::Step(ModelBase& model)
{
    if (pending == 0 && points.moving == 0)
        return;
    points.RefreshFrames(model);
    StepChain(model, pending != 0, input, 1);
    // Cleared after the chain step, which is told by it whether input counts.
    pending = 0;
}

DynSubChain* AddDynSubChain(DynObjectList& list, ModelBase& model, const GameDataRef& reference,
                            const uint8_t* startName)
{
    auto* chain = new (std::nothrow) DynSubChain();
    if (chain == nullptr || !list.Append(chain))
        return nullptr;
    chain->points.Setup(model, reference, startName);
    chain->pending = 0;
    return chain;
}
