#pragma once
// The front-end screens the game flow makes and polls: the title screen and the boss-rematch screen. The
// menus code stands behind it; without one installed no screen can be made and the flow waits.
#include <cstdint>

enum class FrontScreen : int32_t { Title, Rematch };

class FrontScreensPort {
public:
    // Makes and opens the screen; false when it cannot be made.
    virtual bool Create(FrontScreen screen) = 0;
    virtual bool Exists(FrontScreen screen) = 0;
    virtual void Kill(FrontScreen screen) = 0;
    // The screen's result this tick (0 while undecided).
    virtual int32_t Result(FrontScreen screen) = 0;

protected:
    ~FrontScreensPort() = default;
};
