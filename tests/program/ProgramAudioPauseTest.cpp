// The audio output in the program follows the window's focus: losing it pauses the audio voice engine's
// output, and getting it back resumes it. The game's own hooks run; each tick also plays one step of a
// script of the desktop's focus events, pushed as SDL sends them, and reports what the engine did.
#include <SDL2/SDL.h>

#include <fstream>

#include "ProgramRun.h"
#include "console/ax/AxSystem.h"
#include "engine/app/AppWindow.h"
#include "engine/app/MainLoop.h"
#include "game2/system/main/GameMain.h"
#include "support/SdlEvents.h"

namespace {

using ProgramAudioPause = ProgramRun;

const char* g_reportPath = nullptr;
GameHookTable g_game;
int g_frame = 0;

// The engine's output state, "none" before it exists.
const char* OutputState()
{
    const AxSystem* engine = AxSystem::Instance();
    return engine == nullptr ? "none" : engine->IsOutputPaused() ? "paused" : "playing";
}

// Events pushed in a step reach the window in the next frame's message pass.
bool Tick()
{
    const bool result = g_game.tick();
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    if (window == nullptr)
        return result;
    const uint32_t id = sdlevents::WindowId(window->GetWindowHandle());
    std::ofstream report(g_reportPath, std::ios::app);
    switch (++g_frame) {
    case 1:
        sdlevents::Push(sdlevents::Window(id, SDL_WINDOWEVENT_FOCUS_GAINED));
        break;
    case 2:
        report << "focused " << OutputState() << "\n";
        sdlevents::Push(sdlevents::Window(id, SDL_WINDOWEVENT_FOCUS_LOST));
        break;
    case 3:
        report << "lost " << OutputState() << "\n";
        sdlevents::Push(sdlevents::Window(id, SDL_WINDOWEVENT_FOCUS_GAINED));
        break;
    case 4:
        report << "regained " << OutputState() << "\n";
        break;
    default:
        break;
    }
    return result;
}

TEST_F(ProgramAudioPause, LosingTheFocusPausesTheAudioOutputAndGettingItBackResumesIt)
{
    const std::string path = folder.Path("pause.txt");
    g_reportPath = path.c_str();
    g_game = GameMainHooks();
    GameHookTable hooks = g_game;
    hooks.tick = Tick;
    ASSERT_EQ(Wait(StartWithHooks(6, hooks)), 0);
    EXPECT_EQ(folder.Read("pause.txt"), "focused playing\nlost paused\nregained playing\n");
}

} // namespace
