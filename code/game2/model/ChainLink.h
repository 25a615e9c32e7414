#pragma once
// One link of a bone chain: a bone from its pivot node to its end node, with a simulated tip where the
// end node should be. Other code pushes a link by adding to its external velocity, which the next solve
// uses and clears.
#include <cstdint>

#include "game2/system/util/GameVector.h"

struct ModelNode;

struct ChainLink {
    ModelNode* endNode = nullptr;
    ModelNode* pivotNode = nullptr;
    const char* endName = "";
    const char* pivotName = "";
    Vec4 tip{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 externalVelocity{};
};
