/*
 * Keeps one replaceable maker behind a pointer that is never null, so callers need no check.
 */
#include "game2/menu/FrontEndScreens.h"

namespace {

class NoFrontEnd final : public FrontEndScreens {
public:
    Task* CreateFirstTitle() override { return nullptr; }
    Task* CreateDifficulty() override { return nullptr; }
    Task* CreateStaffRoll() override { return nullptr; }
};

NoFrontEnd g_none;
FrontEndScreens* g_screens = &g_none;

} // namespace

FrontEndScreens& GetFrontEndScreens()
{
    return *g_screens;
}

void SetFrontEndScreens(FrontEndScreens* screens)
{
    // The pointer is kept without ownership, so the maker must outlive its installation.
    g_screens = screens != nullptr ? screens : &g_none;
}
