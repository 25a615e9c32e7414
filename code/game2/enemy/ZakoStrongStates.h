#pragma once
// The global states of the martial-arts and sword grunts, and the martial-arts grunt's hold of the player
// from behind: while it holds, other grunts' blows reach the held player through it, and the hold ends when
// the player struggles free, when it times out (the player thrown down) or when the grunt is pulled out.
// Members of their grunt. Game thread only.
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


// The martial-arts grunt's global state (also its table entry 1): the plain one, its combat-movement
// decisions once more, then the trigger of its hold of the player from behind.
class ZakoKakutoGlobalState final : public ExtendedAiState {
public:
    void Enter(Zako*) override {}
    void Execute(Zako* grunt) override;
    void Exit(Zako*) override {}
    void CheckTransition(Zako* grunt) override;
    const char* GetName() override { return "ZkState_Kakuto_Global"; }

    // Every condition of the hold's start: the grunts may attack, the grunt stands behind the player and
    // near, the player can be seized, and no grunt holds or reaches for it.
    static bool HoldMayStart(Zako& grunt);
};

// Table entry 54 of the martial-arts grunt: the reach (133), the hold (134, then the loop 136) while other
// grunts' blows reach the held player through it (137, 138), and the end: thrown down (140) after 480
// updates or broken free (139) once the player has struggled more than 30 times.
class ZakoKakutoHoldState final : public AiState {
public:
    static constexpr int32_t kHoldUpdates = 480;
    static constexpr int32_t kStruggleToBreak = 30;

    void Enter(Zako* grunt) override;
    void Execute(Zako* grunt) override;
    void Exit(Zako* grunt) override;
    const char* GetName() override { return "ZkState_Kakuto_Hagaijime"; }

    int32_t step = 0;
    int32_t timer = 0;
    uint8_t released = 0;
    int32_t releaseKind = -1; // -1 none, 0 broke free, 1 timed out
    uint8_t holding = 0;
    uint8_t abort = 0;

private:
    void Reach(Zako& grunt);
    void RelayBlow(Zako& grunt);
    void EndHold(Zako& grunt, int32_t pairedEntry, int32_t motion, int32_t nextStep, int32_t kind);
};

// The grunt's motion paired with the player's for the playable character (entry 0 seized, 1 held loop,
// 4 broken free, 5 thrown down); -1 for the third character, which has no row (the hold does not start for
// it), or an entry outside 0 to 5.
int32_t ZakoHoldPairedMotion(int32_t character, int32_t entry);
