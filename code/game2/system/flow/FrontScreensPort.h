#pragma once
// The front-end screens the game flow makes and polls: the title screen, the boss-rematch screen, the
// game-over screen and the rank-up screen. The menus code stands behind it; without one installed no screen can be made and the
// flow waits.
#include <cstdint>

// The cut-scenes' event tracks also start the difficulty choice, the staff roll and the press-a-button
// first title.
enum class FrontScreen : int32_t { Title, Rematch, GameOver, RankUp, Difficulty, StaffRoll, FirstTitle };
constexpr int32_t kFrontScreenCount = 7;

class FrontScreensPort {
public:
    // Makes and opens the screen; false when it cannot be made.
    virtual bool Create(FrontScreen screen) = 0;
    virtual bool Exists(FrontScreen screen) = 0;
    virtual void Kill(FrontScreen screen) = 0;
    // The screen's result this tick (0 while undecided).
    virtual int32_t Result(FrontScreen screen) = 0;

    // The rematch screen's side; nothing (or -1) without it.
    // The index of the fight chosen, 0 to 14 for the listed ones.
    virtual int32_t RematchChosenFight() = 0;
    // The game-over choice for the lost fight (2 retry, 3 and 4 leave).
    virtual void RematchSetOutcome(int32_t outcome) = 0;
    virtual void RematchFightLost() = 0;
    // The fight was won: the screen goes to its end.
    virtual void RematchEnd() = 0;
    virtual void RematchResetForNextFight() = 0;
    virtual void RematchStopTimer() = 0;
    // The stage's script starts the fight: the countdown over the black screen, then the clock.
    virtual void RematchStartIntro() = 0;

protected:
    ~FrontScreensPort() = default;
};
