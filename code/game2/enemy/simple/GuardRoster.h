#pragma once
// What the patrol guards use of the stealth stage's mission: the list of the stage's guards (a caller
// guard alerts the others near it) and the mission's blind flag, which makes every guard's sight and
// hearing answer nothing. The mission installs it; until then there are no other guards and nobody is
// blind. Game thread only.
#include <cstdint>

class PatrolGuard;

class GuardRoster {
public:
    // Whether every guard's senses are switched off.
    virtual bool GuardsBlind() = 0;
    virtual int32_t GuardCount() = 0;
    // Guard i of the stage, or null for an empty place.
    virtual PatrolGuard* Guard(int32_t i) = 0;

protected:
    ~GuardRoster() = default;
};

GuardRoster& GetGuardRoster();
// Null puts back the roster of no guards.
void SetGuardRoster(GuardRoster* roster);
