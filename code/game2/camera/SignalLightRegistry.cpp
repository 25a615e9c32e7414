/*
 * Keeps a fixed table of traffic-light models, each with an owned array of heads made from the
 * model's first nodes. Register fills a free entry and sorts the heads by name prefix. BindObject
 * later finds the head whose node is the object's stage node and attaches the object's lamp nodes,
 * so a model has to be registered before its objects bind. UnbindObject drops those pointers
 * again, and Clear frees the whole table.
 */
#include "game2/camera/SignalLightRegistry.h"

#include <cstring>

#include "game2/enemy/SignalLight.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

struct HeadCode {
    const char* prefix;
    int32_t kind;
    uint8_t group;
};

// Only the first three characters count: a name starting "C1R" gives kind 1, three lamps, in group
// 1. A name matching no row keeps the defaults, kind 0 and group 0.
constexpr HeadCode kHeadCodes[] = {
    {"H1B", 0, 0}, {"H2B", 0, 0}, {"H1R", 0, 1}, {"H2R", 0, 1}, {"C1B", 1, 0}, {"C1R", 1, 1},
};

void TakeNode(SignalLightHead& head, ModelNode* node)
{
    head.node = node;
    // Takes exactly 8 bytes, so a longer name is cut with no terminator; the prefix test stays
    // within the first three.
    std::memcpy(head.entry.name, node->record->name, 8);
    for (const HeadCode& code : kHeadCodes) {
        if (std::strncmp(head.entry.name, code.prefix, 3) == 0) {
            head.kind = code.kind;
            head.group = code.group;
            return;
        }
    }
}

} // namespace

SignalLightRegistry::SignalLightRegistry() : phaseDuration(DrawPhaseDuration()) {}

SignalLightRegistry::~SignalLightRegistry()
{
    for (SignalLightModel& entry : models)
        Free(entry);
}

float SignalLightRegistry::DrawPhaseDuration()
{
    // A fraction of 0.5 gives 10 seconds.
    return 7.5f + 5.0f * RandFraction();
}

void SignalLightRegistry::Free(SignalLightModel& entry)
{
    delete[] entry.heads;
    // The default entry has a null model, which marks it free, and null heads, so freeing it twice
    // does no harm.
    entry = SignalLightModel();
}

void SignalLightRegistry::Register(Model* model, int32_t headCount)
{
    if (model == nullptr)
        return;
    // The model is not looked up first: registering it twice takes two entries.
    for (SignalLightModel& entry : models) {
        if (entry.model != nullptr)
            continue;
        Free(entry);
        entry.model = model;
        // Every head stands for a node of the list: never more heads than built nodes.
        const int32_t nodes = int32_t(model->nodesBuilt);
        // With 6 built nodes, a headCount of 10 gives 6 heads and -1 gives none. An entry without
        // heads still occupies its place and is counted.
        const int32_t heads = headCount < 0 ? 0 : headCount < nodes ? headCount : nodes;
        entry.capacity = entry.headCount = heads;
        entry.heads = heads > 0 ? new SignalLightHead[heads] : nullptr;
        for (int32_t i = 0; i < heads; ++i)
            TakeNode(entry.heads[i], &model->nodes[i]);
        ++count;
        return;
    }
}

void SignalLightRegistry::BindObject(SignalLight* object)
{
    ModelNode* stageNode = object != nullptr ? object->StageNode() : nullptr;
    Model* own = object != nullptr ? object->LightModel() : nullptr;
    if (stageNode == nullptr || own == nullptr)
        return;
    for (SignalLightModel& entry : models) {
        for (int32_t i = 0; i < entry.headCount; ++i) {
            SignalLightHead& head = entry.heads[i];
            if (head.node != stageNode)
                continue;
            head.owner = object;
            // Lamps are stored at the index of the state that lights them. Slot 0 stays null, and
            // so does slot 2 on a two-lamp head.
            head.lamps[1] = own->FindNodeByName("b");
            head.lamps[3] = own->FindNodeByName("r");
            if (head.kind == 1)
                head.lamps[2] = own->FindNodeByName("y");
            for (int32_t k = 0; k < 4; ++k) {
                if (head.lamps[k] == nullptr)
                    continue;
                // In state 0 no lamp matches, because slot 0 was skipped as null, so every lamp
                // found is hidden.
                const bool on = k == head.state;
                head.lit[k] = on ? 1 : 0;
                ModelNode::SetVisible(head.lamps[k], on, true, true);
            }
            return;
        }
    }
}

void SignalLightRegistry::UnbindObject(SignalLight* object)
{
    if (object == nullptr)
        return;
    for (SignalLightModel& entry : models) {
        if (entry.model == nullptr)
            continue;
        for (int32_t i = 0; i < entry.headCount; ++i) {
            SignalLightHead& head = entry.heads[i];
            if (head.owner != object)
                continue;
            // The lamps belong to the object's own model, so their pointers go with the owner. The
            // head keeps its node, kind, group and state and can be bound again.
            head.owner = nullptr;
            for (ModelNode*& lamp : head.lamps)
                lamp = nullptr;
            return;
        }
    }
}

void SignalLightRegistry::Clear()
{
    // With nothing registered the phase values stand and no random number is drawn.
    if (count <= 0)
        return;
    for (SignalLightModel& entry : models)
        Free(entry);
    count = 0;
    phase = 0;
    phaseTime = 0.0f;
    phaseDuration = DrawPhaseDuration();
}

namespace {
// Made at program start, as the game draws its first phase duration before anything else runs.
SignalLightRegistry g_signalLights;
} // namespace

SignalLightRegistry& SignalLights()
{
    return g_signalLights;
}
