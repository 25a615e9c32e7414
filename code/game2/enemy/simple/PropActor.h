#pragma once
// An actor that only plays the motion its spawn entry asks for (actor kinds 44 and 47 to 61). It loads
// through the actor's own resource list, stands on the level plane through its position, and is never
// chosen by attacks. Game thread only.
#include "game2/enemy/simple/SimpleActor.h"

class PropActor final : public SimpleActor {
public:
    // The entry's motion request as well; -1 asks for none.
    void TakeSpawnFields(const ActorSpawnFields& fields) override;
    // The ground plane through the position; the requested motion (looping, blend 1.0) when it is not -1
    // and not the current one. True.
    bool Think() override;
    bool CanBeHit(int32_t, int32_t, bool) override { return false; }

    int32_t requestedMotion = -1;
};
