#pragma once
// The parameter-text readers of other subsystems, recording "shadow-colour", "filter".
#include "game2/system/main/SceneParamReaders.h"
#include "support/CallTrace.h"

class FakeSceneParamReaders final : public SceneParamReaders {
public:
    explicit FakeSceneParamReaders(CallTrace& trace) : trace(trace) {}

    void ReadShadowColorParams(const char*) override { trace.Add("shadow-colour"); }
    void ReadFilterParams(const char*) override { trace.Add("filter"); }

    CallTrace& trace;
};
