#pragma once
// Records which owners' script models were released and each objects' step and draw, in order.
#include <string>
#include <vector>

#include "game2/system/script/ScriptOwnedObjects.h"

class FakeScriptOwnedObjects final : public ScriptOwnedObjects {
public:
    void ReleaseModels(int32_t ownerId) override { calls.push_back("models " + std::to_string(ownerId)); }
    void StepObjects() override { calls.push_back("objects"); }
    void DrawObjects() override { calls.push_back("draw"); }

    std::vector<std::string> calls;
};
