#pragma once
// The camera side of the stage, recorded: the subtrees whose camera areas were added and removed (a slot
// per "CAMAREA" node directly below a root's chain is counted), the path groups with their object counts
// (emptied by each clear, which is counted),
// a focus position, the mini-demo and cut-scene answers the test sets and the mini-demo
// stops. Installs itself while it lives.
#include <cstring>
#include <utility>
#include <vector>

#include "game2/model/ModelNode.h"
#include "game2/stage/StageCameraServices.h"

class FakeStageCamera final : public StageCameraServices {
public:
    FakeStageCamera() { SetStageCamera(this); }
    ~FakeStageCamera() { SetStageCamera(nullptr); }
    FakeStageCamera(const FakeStageCamera&) = delete;
    FakeStageCamera& operator=(const FakeStageCamera&) = delete;

    int32_t AddCameraAreas(ModelNode* subtree) override
    {
        added.push_back(subtree);
        slots += CountAreas(subtree);
        return slots;
    }
    int32_t RemoveCameraAreas(ModelNode* subtree) override
    {
        removed.push_back(subtree);
        slots -= CountAreas(subtree);
        return slots;
    }
    void AddPathGroup(ModelNode* group, int32_t objectCount) override { pathGroups.emplace_back(group, objectCount); }
    void ClearPathGroups() override
    {
        ++pathGroupClears;
        pathGroups.clear();
    }
    bool FocusPosition(Vec3* position) override
    {
        if (hasFocus)
            *position = focus;
        return hasFocus;
    }
    bool MiniDemoRunning() override { return miniDemo; }
    void StopMiniDemo() override { ++miniDemoStops; }
    bool CutsceneLoaded() override { return cutsceneLoaded; }

    static int32_t CountAreas(ModelNode* node)
    {
        int32_t n = 0;
        for (; node != nullptr; node = node->nextSibling)
            n += (strncmp(node->record->name, "CAMAREA", 7) == 0 ? 1 : 0) + CountAreas(node->firstChild);
        return n;
    }

    std::vector<ModelNode*> added, removed;
    std::vector<std::pair<ModelNode*, int32_t>> pathGroups;
    int pathGroupClears = 0;
    int32_t slots = 0;
    bool hasFocus = false;
    Vec3 focus{};
    bool miniDemo = false;
    int miniDemoStops = 0;
    bool cutsceneLoaded = false;
};
