// The system pad source: SDL game controllers of the XInput class. SDL's controller mappings give every such
// pad the same layout, guide button included.
#include <SDL2/SDL.h>

#include <vector>

#include "platform/xinput/XInputPadSource.h"

namespace xinput {
namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    WORD bit;
};

const ButtonBit kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_GUIDE, XINPUT_GAMEPAD_GUIDE},
    {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
};

// SDL's vertical stick axes grow downward, XInput's upward; the complement maps -32768..32767 onto
// 32767..-32768 without overflow.
SHORT Upward(Sint16 value) { return SHORT(~value); }

// SDL triggers run 0..32767.
BYTE Trigger(Sint16 value) { return value <= 0 ? 0 : BYTE((int32_t(value) * 255 + 16383) / 32767); }

bool IsXInputClass(SDL_GameControllerType type)
{
    return type == SDL_CONTROLLER_TYPE_XBOX360 || type == SDL_CONTROLLER_TYPE_XBOXONE;
}

class SdlPadSource final : public PadSource {
public:
    ~SdlPadSource() override = default; // the process's end closes SDL

    std::vector<uint32_t> ListPads() override
    {
        std::vector<uint32_t> ids;
        if (!Start())
            return ids;
        SDL_GameControllerUpdate();
        for (size_t i = 0; i < pads_.size();) {
            if (SDL_GameControllerGetAttached(pads_[i].controller)) {
                ++i;
                continue;
            }
            SDL_GameControllerClose(pads_[i].controller);
            pads_.erase(pads_.begin() + std::ptrdiff_t(i));
        }
        int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (!SDL_IsGameController(i) || !IsXInputClass(SDL_GameControllerTypeForIndex(i)))
                continue;
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (id < 0 || Find(uint32_t(id)) != nullptr)
                continue;
            if (SDL_GameController* controller = SDL_GameControllerOpen(i))
                pads_.push_back(Pad{uint32_t(id), controller});
        }
        for (const Pad& pad : pads_)
            ids.push_back(pad.id);
        return ids;
    }

    bool ReadPad(uint32_t id, XINPUT_GAMEPAD& state, PadInfo& info) override
    {
        Pad* pad = Find(id);
        if (pad == nullptr || !SDL_GameControllerGetAttached(pad->controller))
            return false;
        SDL_GameController* c = pad->controller;
        state = XINPUT_GAMEPAD{};
        for (const ButtonBit& entry : kButtons)
            if (SDL_GameControllerGetButton(c, entry.button))
                state.wButtons |= entry.bit;
        state.bLeftTrigger = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        state.bRightTrigger = Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        state.sThumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        state.sThumbLY = Upward(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        state.sThumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
        state.sThumbRY = Upward(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));

        info = PadInfo{};
        info.vendorId = SDL_GameControllerGetVendor(c);
        info.productId = SDL_GameControllerGetProduct(c);
        info.hasMotors = SDL_GameControllerHasRumble(c) == SDL_TRUE;
        SDL_JoystickPowerLevel power = SDL_JoystickCurrentPowerLevel(SDL_GameControllerGetJoystick(c));
        if (power != SDL_JOYSTICK_POWER_WIRED && power != SDL_JOYSTICK_POWER_UNKNOWN)
            info.capabilityFlags |= XINPUT_CAPS_WIRELESS;
        return true;
    }

    bool SetMotors(uint32_t id, WORD lowFrequency, WORD highFrequency) override
    {
        Pad* pad = Find(id);
        if (pad == nullptr || !SDL_GameControllerGetAttached(pad->controller))
            return false;
        // XInput speeds last until changed; SDL's rumble needs an end, so the longest it allows is asked
        // for, and the pad code renews the speeds every update anyway. A pad without motors refuses the
        // call, which XInput does not report.
        SDL_GameControllerRumble(pad->controller, lowFrequency, highFrequency, 0xFFFFFFFFu);
        return true;
    }

private:
    struct Pad {
        uint32_t id;
        SDL_GameController* controller;
    };

    bool Start()
    {
        if (!startTried_) {
            startTried_ = true;
            // Pads are read whatever window has the focus; the pad code itself decides what focus means.
            SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
            started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        }
        return started_;
    }

    Pad* Find(uint32_t id)
    {
        for (Pad& pad : pads_)
            if (pad.id == id)
                return &pad;
        return nullptr;
    }

    bool startTried_ = false;
    bool started_ = false;
    std::vector<Pad> pads_;
};

} // namespace

PadSource& SystemPadSource()
{
    static SdlPadSource source;
    return source;
}

} // namespace xinput
