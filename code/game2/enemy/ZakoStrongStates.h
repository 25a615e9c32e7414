#pragma once
// The global state of the martial-arts and sword grunts, a member of its grunt. Game thread only.
#include <cstdint>

#include "game2/enemy/AiState.h"

class Zako;

// The plain global state under the family's own name.
class ZakoStrongGlobalState final : public ExtendedAiState {
public:
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override { return "State_StrongGlobal"; }
};

