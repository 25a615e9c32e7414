#pragma once
// The stage's special object as code outside the stage reads it: a state word the test sets. Installed as
// CurrentStageSpecialState while it lives.
#include "game2/stage/StageObject.h"

class FakeStageSpecialState final : public StageSpecialState {
public:
    FakeStageSpecialState() { CurrentStageSpecialState = this; }
    ~FakeStageSpecialState() { CurrentStageSpecialState = nullptr; }
    FakeStageSpecialState(const FakeStageSpecialState&) = delete;
    FakeStageSpecialState& operator=(const FakeStageSpecialState&) = delete;

    int32_t State() const override { return state; }

    int32_t state = 0;
};
