#pragma once
// The parameter-text reader of another subsystem, recording "filter".
#include "game2/system/main/SceneParamReaders.h"
#include "support/CallTrace.h"

class FakeSceneParamReaders final : public SceneParamReaders {
public:
    explicit FakeSceneParamReaders(CallTrace& trace) : trace(trace) {}

    void ReadFilterParams(const char*, int32_t) override { trace.Add("filter"); }

    CallTrace& trace;
};
