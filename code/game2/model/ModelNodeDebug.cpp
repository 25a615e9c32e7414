/*
 * Walks a model's nodes by index or from a named node up through its parents, handing world
 * matrices to the line drawer and keeping no state between calls.
 */
#include "game2/model/ModelNodeDebug.h"

namespace {

// The chain walk takes no length; one unit shows a bone's axes at character scale.
constexpr float kChainAxisLength = 1.0f;

} // namespace

void VisitNodeNames(ModelNodeView& model)
{
    const int32_t count = model.GetNodeCount();
    for (int32_t i = 0; i < count; ++i)
        model.GetNodeName(model.GetNodeAt(i));
}

ModelNode* GetAncestorNode(ModelNodeView& model, const char* name, int32_t levels)
{
    ModelNode* node = model.FindNodeByName(name);
    for (int32_t i = 0; node && i < levels; ++i) {
        ModelNode* parent = model.GetParentNode(node);
        // Leaving before node is overwritten keeps the root as the result: two levels below it,
        // levels 5 stops on the third step.
        if (!parent)
            break;
        node = parent;
    }
    return node;
}

void DrawNodeAxes(ModelNodeView& model, DebugLines& lines, float length)
{
    const int32_t count = model.GetNodeCount();
    for (int32_t i = 0; i < count; ++i) {
        Matrix44 world;
        model.GetNodeMatrix44(world, model.GetNodeAt(i), true);
        // With row vectors the translation is row 3 and the axes are rows 0 to 2.
        const Vec4 origin = world.Row(3);
        lines.DrawDebugArrow(origin, world.Row(0), length, kDebugRed);
        lines.DrawDebugArrow(origin, world.Row(1), length, kDebugGreen);
        lines.DrawDebugArrow(origin, world.Row(2), length, kDebugBlue);
    }
}

void DrawNodeChainAxes(ModelNodeView& model, DebugLines& lines, const char* name, int32_t levels)
{
    ModelNode* node = model.FindNodeByName(name);
    // The named node is level 0, so levels 2 draws up to three nodes and a negative value none.
    for (int32_t level = 0; node && level <= levels; ++level) {
        Matrix44 world;
        model.GetNodeMatrix44(world, node, true);
        lines.DrawDebugAxes(world, kChainAxisLength);
        node = model.GetParentNode(node);
    }
}
