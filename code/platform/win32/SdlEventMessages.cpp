#include "platform/win32/SdlEventMessages.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/hid/HidInputReports.h"
#include "platform/win32/EndSignals.h"
#include "platform/win32/WindowInternal.h"

using namespace win32window;

namespace {

int keyboardDevice;
int mouseDevice;

// The window that has the focus, by the focus events: HID pad records go to it alone.
HWND activeWindow = nullptr;

// A cursor move by SetCursorPos comes back as a motion event to the place it moved to; raw input counts
// only what the user does, so that event gives no record.
struct PendingWarp {
    HWND window = nullptr;
    int x = 0;
    int y = 0;
};
PendingWarp pendingWarp;

// The desktop asked the program to end and no window has been told yet (the event thread's alone).
bool endRequested = false;

// Most wheel records one event gives, so that a runaway value cannot flood the queue.
constexpr int kMaxWheelNotches = 64;

// Alt pressed with no other key (or button) before its release asks for the window menu.
bool altAlone = false;
bool altDown = false;

void PostTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (WindowRecord* record = Find(window))
        Post(record->thread, MSG{window, message, wParam, lParam, 0, {0, 0}});
}

HWND WindowOf(uint32_t windowId)
{
    HWND window = windowId != 0 ? FromSdlId(windowId) : nullptr;
    return window != nullptr ? window : FocusWindow();
}

void PostRawInput(HWND window, const RAWINPUT& record)
{
    HRAWINPUT input = StoreRawInput(record);
    // wParam: RIM_INPUT (0) for input that reached the window while it had the focus.
    PostTo(window, WM_INPUT, 0, reinterpret_cast<LPARAM>(input));
}

void PostKey(const SDL_KeyboardEvent& key)
{
    HWND window = WindowOf(key.windowID);
    if (window == nullptr)
        return;
    KeyCodes codes = KeyCodesOf(key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (codes.virtualKey == 0)
        return;
    bool down = key.state == SDL_PRESSED;
    bool isAlt = codes.virtualKey == VK_MENU;
    if (isAlt && down && !key.repeat) {
        altDown = true;
        altAlone = true;
    } else if (!isAlt && down) {
        altAlone = false;
    }
    bool system = altDown || isAlt;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);

    RAWINPUT record{};
    record.header = RAWINPUTHEADER{RIM_TYPEKEYBOARD, DWORD(sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD)),
                                   SystemKeyboardHandle(), 0};
    record.data.keyboard.MakeCode = codes.makeCode;
    record.data.keyboard.Flags = WORD((down ? RI_KEY_MAKE : RI_KEY_BREAK) | (codes.extended ? RI_KEY_E0 : 0));
    record.data.keyboard.VKey = codes.virtualKey;
    record.data.keyboard.Message = message;
    PostRawInput(window, record);

    uint32_t lParam = 1 | (uint32_t(codes.makeCode) << 16) | (codes.extended ? 1u << 24 : 0)
                      | (altDown ? 1u << 29 : 0) | (down ? (key.repeat ? 1u << 30 : 0) : (3u << 30));
    PostTo(window, message, codes.virtualKey, LPARAM(lParam));

    if (isAlt && !down) {
        altDown = false;
        if (altAlone)
            PostTo(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
        altAlone = false;
    }
}

void PostText(const SDL_TextInputEvent& text)
{
    HWND window = WindowOf(text.windowID);
    if (window == nullptr)
        return;
    // UTF-8 to UTF-16 units. A malformed, overlong or truncated sequence, an encoded surrogate or a value
    // past U+10FFFF gives U+FFFD for its first byte, and decoding goes on after it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.text);
    for (size_t i = 0; i < sizeof(text.text) && bytes[i] != 0;) {
        uint32_t code = bytes[i];
        size_t length = code < 0x80 ? 1 : (code >> 5) == 6 ? 2 : (code >> 4) == 14 ? 3 : (code >> 3) == 30 ? 4 : 0;
        bool valid = length != 0 && i + length <= sizeof(text.text);
        for (size_t k = 1; valid && k < length; ++k)
            valid = (bytes[i + k] & 0xC0) == 0x80;
        if (valid && length > 1) {
            code &= 0xFFu >> (length + 1);
            for (size_t k = 1; k < length; ++k)
                code = (code << 6) | (bytes[i + k] & 0x3F);
            static const uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = code >= kShortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (!valid) {
            code = 0xFFFD;
            length = 1;
        }
        i += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            PostTo(window, WM_CHAR, 0xD800 + (code >> 10), 1);
            PostTo(window, WM_CHAR, 0xDC00 + (code & 0x3FF), 1);
        } else {
            PostTo(window, WM_CHAR, code, 1);
        }
    }
}

RAWINPUT MouseRecord()
{
    RAWINPUT record{};
    record.header =
        RAWINPUTHEADER{RIM_TYPEMOUSE, DWORD(sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE)), SystemMouseHandle(), 0};
    record.data.mouse.usFlags = MOUSE_MOVE_RELATIVE;
    return record;
}

void PostMouseButton(const SDL_MouseButtonEvent& button)
{
    HWND window = WindowOf(button.windowID);
    if (window == nullptr)
        return;
    static const WORD kDown[] = {0, RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_MIDDLE_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_DOWN,
                                 RI_MOUSE_BUTTON_4_DOWN, RI_MOUSE_BUTTON_5_DOWN};
    if (button.button == 0 || button.button > 5)
        return;
    altAlone = false;
    RAWINPUT record = MouseRecord();
    WORD flag = kDown[button.button];
    // Each button's up flag is the bit above its down flag.
    record.data.mouse.usButtonFlags = button.state == SDL_PRESSED ? flag : WORD(flag << 1);
    PostRawInput(window, record);
    // The left button also reaches the window as a message at its client position (dialog controls).
    if (button.button == SDL_BUTTON_LEFT)
        PostTo(window, button.state == SDL_PRESSED ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0,
               MAKELPARAM(WORD(int16_t(button.x)), WORD(int16_t(button.y))));
}

// Touch screens drive the pointer to places, so their motion gives absolute records: the position on the
// window's display, 0..65535 from its left or top edge to its right or bottom one. Other motion is relative.
void PostMouseMotion(const SDL_MouseMotionEvent& motion)
{
    HWND window = WindowOf(motion.windowID);
    if (window == nullptr)
        return;
    bool warped = pendingWarp.window == window && pendingWarp.x == motion.x && pendingWarp.y == motion.y;
    pendingWarp = PendingWarp{};
    if (!warped) {
        RAWINPUT record = MouseRecord();
        if (motion.which == SDL_TOUCH_MOUSEID) {
            auto* sdl = reinterpret_cast<SDL_Window*>(window);
            SDL_Rect display{0, 0, 0, 0};
            int left = 0;
            int top = 0;
            SDL_GetWindowPosition(sdl, &left, &top);
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(sdl)), &display) != 0 || display.w < 2 ||
                display.h < 2)
                return;
            auto scale = [](int at, int origin, int extent) {
                int64_t position = std::clamp<int64_t>(int64_t(at) - origin, 0, extent - 1);
                return LONG(position * 65535 / (extent - 1));
            };
            record.data.mouse.usFlags = MOUSE_MOVE_ABSOLUTE;
            record.data.mouse.lLastX = scale(left + motion.x, display.x, display.w);
            record.data.mouse.lLastY = scale(top + motion.y, display.y, display.h);
        } else {
            record.data.mouse.lLastX = motion.xrel;
            record.data.mouse.lLastY = motion.yrel;
        }
        PostRawInput(window, record);
    }
    PostTo(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// One record per notch of WHEEL_DELTA, as notched wheels send them; a smooth wheel's part of a notch gives
// one record of its share of WHEEL_DELTA.
void PostWheelAxis(HWND window, WORD flag, float amount)
{
    auto post = [&](int delta) {
        RAWINPUT record = MouseRecord();
        record.data.mouse.usButtonFlags = flag;
        record.data.mouse.usButtonData = WORD(int16_t(delta));
        PostRawInput(window, record);
    };
    if (!std::isfinite(amount) || amount == 0)
        return;
    float notches = std::round(amount);
    if (std::fabs(amount - notches) < 1e-4f) {
        int count = std::min(int(std::fabs(notches)), kMaxWheelNotches);
        for (int i = 0; i < count; ++i)
            post(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
    } else {
        float delta = std::clamp(amount * float(WHEEL_DELTA), -32768.0f, 32767.0f);
        if (int(std::lround(delta)) != 0)
            post(int(std::lround(delta)));
    }
}

void PostMouseWheel(const SDL_MouseWheelEvent& wheel)
{
    HWND window = WindowOf(wheel.windowID);
    if (window == nullptr || wheel.which == SDL_TOUCH_MOUSEID)
        return;
    float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // Events made by hand may leave the precise amounts zero.
    float vertical = wheel.preciseY != 0 ? wheel.preciseY : float(wheel.y);
    float horizontal = wheel.preciseX != 0 ? wheel.preciseX : float(wheel.x);
    PostWheelAxis(window, RI_MOUSE_WHEEL, sign * vertical);
    PostWheelAxis(window, RI_MOUSE_HWHEEL, sign * horizontal);
}

void PostPadReport(void*, HANDLE device, const uint8_t* report, uint32_t length)
{
    if (activeWindow == nullptr || length == 0 || length > 0xFFFF)
        return;
    std::vector<BYTE> record(kRawHidReportOffset + length);
    RAWINPUTHEADER header{RIM_TYPEHID, DWORD(record.size()), device, 0};
    DWORD sizeAndCount[2] = {length, 1};
    std::memcpy(record.data(), &header, sizeof(header));
    std::memcpy(record.data() + sizeof(header), sizeAndCount, sizeof(sizeAndCount));
    std::memcpy(record.data() + kRawHidReportOffset, report, length);
    HRAWINPUT input = StoreRawInputBytes(record.data(), UINT(record.size()));
    PostTo(activeWindow, WM_INPUT, 0, reinterpret_cast<LPARAM>(input));
}

} // namespace

HANDLE SystemKeyboardHandle() { return &keyboardDevice; }
HANDLE SystemMouseHandle() { return &mouseDevice; }


void PostSdlEventMessages(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: {
        HWND window = FromSdlId(event.window.windowID);
        if (window == nullptr)
            return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostTo(window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            activeWindow = window;
            PostTo(window, WM_ACTIVATE, WA_ACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (activeWindow == window)
                activeWindow = nullptr;
            altDown = false;
            altAlone = false;
            PostTo(window, WM_ACTIVATE, WA_INACTIVE, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            PostTo(window, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            RECT client{};
            GetClientRect(window, &client);
            WPARAM kind = event.window.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
            PostTo(window, WM_SIZE, kind, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
            PostTo(window, WM_EXITSIZEMOVE, 0, 0);
            break;
        }
        case SDL_WINDOWEVENT_MOVED:
            PostTo(window, WM_MOVE, 0, MAKELPARAM(WORD(event.window.data1), WORD(event.window.data2)));
            PostTo(window, WM_EXITSIZEMOVE, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            PostTo(window, WM_PAINT, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_QUIT:
        endRequested = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        PostKey(event.key);
        break;
    case SDL_TEXTINPUT:
        PostText(event.text);
        break;
    case SDL_MOUSEMOTION:
        PostMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        PostMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        PostMouseWheel(event.wheel);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        if (HWND window = FocusWindow())
            PostTo(window, WM_DEVICECHANGE,
                   event.type == SDL_JOYDEVICEADDED ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, 0);
        break;
    default:
        break;
    }
}

namespace win32window {

// As a close of the program's window, whichever window has the focus; true when posted.
bool PostPendingClose()
{
    if (TakeEndSignal())
        endRequested = true;
    if (!endRequested)
        return false;
    HWND window = FirstWindow();
    if (window == nullptr)
        return false;
    PostTo(window, WM_CLOSE, 0, 0);
    endRequested = false;
    return true;
}

void TranslatePendingEvents()
{
    SDL_PumpEvents();
    SDL_Event events[64];
    for (;;) {
        int count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0)
            break;
        for (int i = 0; i < count; ++i)
            PostSdlEventMessages(events[i]);
    }
    PostPendingClose();
    // Pads of the registered classes. Without a focus window their reports are read and dropped, so that
    // none arrives late once the focus is back.
    if (RawInputPadsRegistered()) {
        HidPollResult polled = PollHidInputReports(&PostPadReport, nullptr);
        if (polled.devicesLost != 0)
            if (HWND window = FocusWindow())
                PostTo(window, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
    }
}

void NoteCursorWarp(HWND window, int x, int y) { pendingWarp = PendingWarp{window, x, y}; }

} // namespace win32window

bool PostCloseForEndRequest() { return win32window::IsEventThread() && win32window::PostPendingClose(); }
