// Input in the program: its start-up installs what the game reads in its tick, so the desktop's keys, mouse
// and pads reach the emulated console pad and remote, the action values and the menus' pointer buttons;
// the game's rumble request reaches the pad's motors; and the keyboard's text entry shows its dialog over
// the program's window, whose typed text and Enter reach the entry's listeners.
//
// The game is a set of hooks in the forked child: each frame's tick plays one step of a script, the
// desktop's events pushed as SDL sends them, and writes what the game saw into a report file.
#include <SDL2/SDL.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "ProgramRun.h"
#include "console/os/OsPadRumble.h"
#include "console/pad/PadStatus.h"
#include "engine/app/App.h"
#include "engine/app/AppWindow.h"
#include "engine/input/ActionValues.h"
#include "engine/input/InputManager.h"
#include "engine/input/OSKInterface.h"
#include "engine/input/PointerButton.h"
#include "game2/system/main/GameMain.h"
#include "support/FakeXInputPads.h"
#include "support/SdlEvents.h"

namespace {

using ProgramInput = ProgramRun;

constexpr int kScriptFrames = 13;
constexpr WORD kPadA = 0x1000;

std::string g_report;
FakeXInputPads* g_pads = nullptr;
uint32_t g_pad = 0;
GameHookTable g_program;
int g_inputFrame = 0;
PointerButton g_button;
ComPtr<OSKInterface> g_entry;

void Report(const std::string& name, const std::string& value)
{
    if (FILE* file = fopen(g_report.c_str(), "a")) {
        fprintf(file, "%s %s\n", name.c_str(), value.c_str());
        fclose(file);
    }
}

std::string Utf8(const WideString* text)
{
    std::string out;
    for (uint32_t i = 0; text->CStr() != nullptr && i < text->Length(); ++i)
        out += text->CStr()[i] < 0x80 ? char(text->CStr()[i]) : '?';
    return out;
}

void OnEntryClosed(void*, int32_t result, const WideString* text)
{
    Report("entry-closed", std::to_string(result) + " " + Utf8(text));
}

AppWindow* Window() { return dynamic_cast<AppWindow*>(MainLoop::Instance()); }
uint32_t WindowId(HWND window) { return sdlevents::WindowId(window); }
void Push(SDL_Event event) { sdlevents::Push(event); }

// The mouse moved to a place in the program window's client area.
void PointAt(int32_t x, int32_t y)
{
    HWND window = Window()->GetWindowHandle();
    POINT point{x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    Push(sdlevents::Motion(WindowId(window), x, y, 1, 0));
}

// One step a frame; the events pushed in a step reach the game in the next frame's input step.
void Step()
{
    ++g_inputFrame;
    AppWindow* window = Window();
    App* app = App::Instance();
    if (window == nullptr || app == nullptr) {
        Report("no-window", std::to_string(g_inputFrame));
        return;
    }
    const uint32_t id = WindowId(window->GetWindowHandle());
    switch (g_inputFrame) {
    case 1:
        Push(sdlevents::Window(id, SDL_WINDOWEVENT_FOCUS_GAINED));
        Push(sdlevents::Key(id, SDL_SCANCODE_W, true));
        break;
    case 2:
        EmulatePadStatus();
        Report("key-pad-buttons", std::to_string(gPadStatus.button));
        Report("key-menu-up", std::to_string(ReadActionAnalogValue(app->GetSettings(), 3)));
        Push(sdlevents::Key(id, SDL_SCANCODE_W, false));
        (*g_pads)[g_pad].state.wButtons = kPadA;
        break;
    case 5: { // the pad's first poll connects it, the frame after binds its readers
        const int32_t built = EmulateRemoteStatus();
        Report("pad-remote", std::to_string(built) + " " + std::to_string(gRemoteStatus.extButtons));
        (*g_pads)[g_pad].state.wButtons = 0;
        PadSetRumble(0, true);
        break;
    }
    case 7: { // the next pass's device update sends the levels
        const auto& motors = (*g_pads)[g_pad].motors;
        Report("motors", motors.empty() ? "none"
                                        : std::to_string(motors.back().wLeftMotorSpeed) + " " +
                                              std::to_string(motors.back().wRightMotorSpeed));
        const WindowSize output = window->OutputSize();
        g_button.centreX = 427;
        g_button.centreY = 240;
        g_button.width = 40;
        g_button.height = 40;
        g_button.enabled = 1;
        g_button.ComputeCorners();
        PointAt(output.width / 2, output.height / 2);
        Push(sdlevents::MouseButton(id, SDL_BUTTON_LEFT, true));
        break;
    }
    case 8:
        gameTickActive = 1;
        g_button.UpdatePress();
        gameTickActive = 0;
        Report("button", std::to_string(g_button.hovered) + " " + std::to_string(g_button.clicked));
        Push(sdlevents::MouseButton(id, SDL_BUTTON_LEFT, false));
        break;
    case 9: {
        InputDevice* keyboard = InputManager::Current()->FindDeviceByKind(DeviceKind::Keyboard);
        if (keyboard == nullptr || FAILED(QueryInto(keyboard, IID_OSKInterface, g_entry))) {
            Report("entry", "none");
            break;
        }
        g_entry->AddCloseListener(InputListener::Of(nullptr, &OnEntryClosed));
        OSKRequest request;
        request.title = WideString(u"Name", 4);
        request.initialText = WideString(u"old", 3);
        g_entry->Show(request);
        const HWND dialog = window->ActiveDialog();
        Report("entry-dialog", dialog != nullptr ? SDL_GetWindowTitle(reinterpret_cast<SDL_Window*>(dialog)) : "none");
        if (dialog != nullptr) {
            Push(sdlevents::Text(WindowId(dialog), "new"));
            Push(sdlevents::Key(WindowId(dialog), SDL_SCANCODE_RETURN, true));
        }
        break;
    }
    case 11:
        Report("entry-dialog-after", window->ActiveDialog() == nullptr ? "none" : "open");
        g_entry.Reset();
        break;
    default:
        break;
    }
}

// The step, then the program's own tick.
bool InputTick()
{
    Step();
    g_program.tick();
    return true;
}

GameHookTable ScriptedGame(const std::string& report, FakeXInputPads& pads, uint32_t pad)
{
    g_report = report;
    g_pads = &pads;
    g_pad = pad;
    g_program = GameMainHooks();
    GameHookTable hooks = g_program;
    hooks.tick = InputTick;
    return hooks;
}

std::map<std::string, std::string> ReadReport(const std::string& text)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        values[line.substr(0, space)] += (values.count(line.substr(0, space)) ? "|" : "") + line.substr(space + 1);
    }
    return values;
}

TEST_F(ProgramInput, DesktopInputReachesTheGameRumbleReachesThePadAndTextEntryShowsItsDialog)
{
    FakeXInputPads pads;
    const uint32_t pad = pads.Plug();
    ASSERT_EQ(Wait(StartWithHooks(kScriptFrames, ScriptedGame(folder.Path("report.txt"), pads, pad))), 0);
    const std::string text = folder.Read("report.txt");
    std::map<std::string, std::string> report = ReadReport(text);
    EXPECT_EQ(report["key-pad-buttons"], std::to_string(kPadButtonUp)) << "W is up on the pad\n" << text;
    EXPECT_EQ(report["key-menu-up"], "1.000000") << "\"menu_up\" is bound to W";
    EXPECT_EQ(report["pad-remote"], "1 " + std::to_string(kExtA)) << "the pad's A on the remote";
    EXPECT_EQ(report["motors"], "65535 65535") << "both motors at full level";
    EXPECT_EQ(report["button"], "1 1") << "the menu button under the pointer, hovered and clicked";
    EXPECT_EQ(report["entry-dialog"], "Name");
    EXPECT_EQ(report["entry-closed"], "0 new") << "Enter is OK with the typed text";
    EXPECT_EQ(report["entry-dialog-after"], "none");
    EXPECT_EQ(report.count("no-window"), 0u);
}

} // namespace
