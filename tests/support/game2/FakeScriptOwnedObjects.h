#pragma once
// Records which owners' script objects were released, in order; the walk-in camera's activity is set by the test.
#include <string>
#include <vector>

#include "game2/system/script/ScriptOwnedObjects.h"

class FakeScriptOwnedObjects final : public ScriptOwnedObjects {
public:
    void ReleaseModels(int32_t ownerId) override { calls.push_back("models " + std::to_string(ownerId)); }
    void ReleaseEventObjects(int32_t ownerId) override { calls.push_back("events " + std::to_string(ownerId)); }
    bool WalkInCameraActive() override { return walkInCameraActive; }
    void RunTriggerPass(bool objectsOnly) override { calls.push_back(objectsOnly ? "objects" : "triggers"); }

    bool walkInCameraActive = false;

    std::vector<std::string> calls;
};
