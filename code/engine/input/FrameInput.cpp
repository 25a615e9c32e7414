/*
 * Runs one frame of input and then the game's tick. Step first picks the pad and refreshes the
 * readers; the activity tests then read that fresh state and feed SwitchMode, which settles the
 * mode before the cursor is corrected and re-centred. switchCountdown and mouseActive carry over
 * between frames, so these steps depend on their order. A pad change goes through BindPad, which
 * moves axes, motion, buttons and rumble to the new device together.
 */
#include "engine/input/FrameInput.h"

#include <cmath>
#include <cstdio>

#include "engine/app/Settings.h"
#include "engine/input/KeyStates.h"
#include "engine/input/SixAxisInterface.h"
#include "platform/win32/DebugOutput.h"

namespace {

void LogSixAxisChannels(InputDevice* pad)
{
    ComPtr<SixAxisInterface> sensor;
    if (FAILED(QueryInto(pad, IID_SixAxisInterface, sensor)))
        return;
    OutputDebugStringA("[Input] SixAxis\n");
    const FixedArray<String>& names = *sensor->GetDescriptors();
    for (uint32_t i = 0; i < names.count; ++i) {
        // A name too long for the buffer is cut, and its line break is lost with the tail.
        char line[256];
        snprintf(line, sizeof(line), "- %s\n", names.items[i].CStr());
        OutputDebugStringA(line);
    }
}

bool AnyDown(const FixedArray<uint8_t>& buttons)
{
    for (uint32_t i = 0; i < buttons.count; ++i) {
        if (buttons.items[i] != 0)
            return true;
    }
    return false;
}

} // namespace

bool SettingsFrameInput::IsHeld() { return settings.IsToolRunning(); }

bool SettingsFrameInput::PadInUse() { return settings.PadInUse(); }

void SettingsFrameInput::SetPadInUse(bool on) { settings.SetPadInUse(on); }

void SettingsFrameInput::HandleHotKeys(const KeyStates& keys) { settings.HandleHotKeys(keys); }

FrameInput::FrameInput()
{
    padAxes.SetThresholds(kHoldTime, kReleaseThreshold, kPressThreshold);
}

void FrameInput::BindPad(InputDevice* pad)
{
    if (padAxes.SetDevice(pad))
        padAxes.SetThresholds(kHoldTime, kReleaseThreshold, kPressThreshold);
    if (padMotion.SetDevice(pad))
        LogSixAxisChannels(pad);
    padButtons.SetDevice(pad);
    rumble.SetDevice(pad);
}

void FrameInput::Bind(InputManager* manager)
{
    if (InputDevice* pad = manager->FindDeviceByKind(DeviceKind::GamePad))
        BindPad(pad);
    if (InputDevice* keyboard = manager->FindDeviceByKind(DeviceKind::Keyboard))
        keyboardKeys.SetDevice(keyboard);
    if (InputDevice* mouse = manager->FindDeviceByKind(DeviceKind::Mouse)) {
        mouseButtons.SetDevice(mouse);
        pointer.SetDevice(mouse);
    }
}

void FrameInput::SelectActivePad(InputManager* manager)
{
    uint32_t count = manager->GetConnectedDeviceCount();
    // The first present pad wins, even when it is already bound, so pads after it are not
    // considered. If none is found, the previous binding stays.
    for (uint32_t i = 0; i < count; ++i) {
        ComPtr<InputDevice> device;
        InputDevice* found = nullptr;
        if (FAILED(manager->GetConnectedDevice(i, &found)))
            break;
        // Attach takes over the reference GetConnectedDevice handed out, so it is released however
        // the loop body ends.
        device.Attach(found);
        ComPtr<InputDevice> pad;
        if (FAILED(QueryInto(device.Get(), DeviceKind::GamePad, pad)) || !*pad->GetPresentFlag())
            continue;
        if (pad.Get() != padAxes.Device())
            BindPad(pad.Get());
        return;
    }
}

bool FrameInput::PadActivity() const
{
    if (!padButtons.IsBound() || !padAxes.IsBound())
        return false;
    for (uint32_t i = 0; i < padAxes.current.count; ++i) {
        // The absolute value makes both directions count: -0.7 is activity, 0.5 is not.
        if (std::fabs(padAxes.current.items[i].second) >= kPressThreshold)
            return true;
    }
    return AnyDown(padButtons.current);
}

bool FrameInput::MouseActivity() const
{
    if (AnyDown(mouseButtons.current))
        return true;
    if (pointer.current.count < 2)
        return false;
    float dx = pointer.current.items[0].first;
    float dy = pointer.current.items[1].first;
    // Comparing the squared length avoids a root: a move of (1, 0) counts, while (0.5, 0.5) gives
    // 0.5 and does not.
    return dx * dx + dy * dy >= 1.0f;
}

void FrameInput::SetCursorHidden(FrameInputHost& host, bool hidden)
{
    if (hidden)
        host.HideCursor();
    else
        host.ShowCursor();
    cursorHidden = hidden;
}

void FrameInput::SwitchMode(FrameInputSettings& settings, FrameInputHost& host, bool padActivity)
{
    bool padInUse = settings.PadInUse();
    // Activity on the current mode's device refills the counter to 4. Idle frames then take it
    // through 3, 2, 1 and 0 to -1, and the fifth one gets past the checks below. The counter
    // starts at 0, so the first idle frame after start-up already does.
    if (padInUse ? padActivity : mouseActive) {
        switchCountdown = kSwitchFrames;
        return;
    }
    // Held at -1 once the idle time is reached, so that a long idle spell cannot run the counter over.
    if (switchCountdown >= 0)
        --switchCountdown;
    if (switchCountdown >= 0)
        return;
    if (!padInUse) {
        // The pad must be active in this very frame; activity during the countdown is not
        // remembered.
        if (padActivity) {
            settings.SetPadInUse(true);
            if (!cursorHidden)
                SetCursorHidden(host, true);
        }
        return;
    }
    // Unbound pad readers also end pad mode, without any mouse movement, because PadActivity is
    // then false and the counter runs out.
    bool stays = !mouseActive && padButtons.IsBound() && padAxes.IsBound();
    if (!stays) {
        settings.SetPadInUse(false);
        if (cursorHidden && !forceCursorHidden)
            SetCursorHidden(host, false);
    }
}

void FrameInput::Step(InputManager* manager, FrameInputSettings& settings, FrameInputHost& host)
{
    // Selection precedes the hold check, so the binding follows the connected pads even while the
    // settings are held.
    if (manager != nullptr)
        SelectActivePad(manager);
    if (settings.IsHeld())
        return;

    padAxes.Update(kStep);
    padMotion.Update(kStep);
    padButtons.Update(kStep);
    keyboardKeys.Update(kStep);
    mouseButtons.Update(kStep);
    if (pointer.IsBound())
        pointer.Update(kStep);
    rumble.Update(kStep);

    if (host.IsAppActive()) {
        if (keyboardKeys.IsBound()) {
            KeyStates keys{keyboardKeys.current.count, keyboardKeys.current.items, keyboardKeys.previous.items};
            settings.HandleHotKeys(keys);
        }

        bool padActivity = PadActivity();
        if (mouseButtons.IsBound())
            mouseActive = MouseActivity();

        // Latches once a menu direction is read, until the mouse is active or pad mode is on. The
        // mode tested is the one before this frame's SwitchMode.
        if (!mouseActive && !settings.PadInUse()) {
            for (int32_t action = kMenuActionFirst; action <= kMenuActionLast; ++action) {
                if (host.ReadActionValue(action) > 0.0f)
                    keyboardNavigationSeen = true;
            }
        } else {
            keyboardNavigationSeen = false;
        }

        SwitchMode(settings, host, padActivity);

        // SwitchMode touches the cursor only when the mode changes; this applies a change of
        // forceCursorHidden made in between.
        if (forceCursorHidden) {
            if (!cursorHidden)
                SetCursorHidden(host, true);
        } else if (cursorHidden && !settings.PadInUse()) {
            SetCursorHidden(host, false);
        }

        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        if (!settings.PadInUse() && recentreCursor && host.GetClientArea(&left, &top, &width, &height))
            host.MoveCursor(left + width / 2, top + height / 2);
    }
    host.RunTick();
}
