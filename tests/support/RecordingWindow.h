#pragma once
// A test with one window over SDL's offscreen driver whose procedure records every message it is given,
// with the raw-input record of each WM_INPUT: for tests of the messages and records that injected SDL
// events become. Each window has a class of its own, so tests never see each other's windows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/RawInput.h"
#include "platform/win32/WinUser.h"

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<BYTE> raw; // a WM_INPUT's whole record, as GetRawInputData gives it; empty otherwise

    // The record's fixed part: header and device data (a HID report goes on past it in raw).
    RAWINPUT Record() const
    {
        RAWINPUT record{};
        std::memcpy(&record, raw.data(), std::min(raw.size(), sizeof(record)));
        return record;
    }
};

class RecordingWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // Makes and shows the window and takes the messages of its start; what comes after is recorded.
    void Open(const char* title, DWORD style, int x, int y, int width, int height)
    {
        className = "RecordingWindow" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        WNDCLASSA description{};
        description.lpfnWndProc = Record;
        description.lpszClassName = className.c_str();
        ASSERT_NE(RegisterClassA(&description), 0);
        window = CreateWindowExA(0, className.c_str(), title, style, x, y, width, height, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        Drain();
        Target() = &messages;
    }

    // A test that ends the window itself sets window to null.
    void TearDown() override
    {
        Target() = nullptr;
        if (window != nullptr)
            DestroyWindow(window);
        UnregisterClassA(className.c_str(), nullptr);
    }

    // Dispatches every queued message.
    void Drain()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    uint32_t WindowId() { return SDL_GetWindowID(reinterpret_cast<SDL_Window*>(window)); }

    std::vector<RecordedMessage> Of(UINT message) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& entry : messages)
            if (entry.message == message)
                found.push_back(entry);
        return found;
    }

    // The fixed parts of the raw-input records of a device type, in order.
    std::vector<RAWINPUT> Records(DWORD type) const
    {
        std::vector<RAWINPUT> found;
        for (const RecordedMessage& entry : messages)
            if (entry.message == WM_INPUT && entry.raw.size() >= sizeof(RAWINPUTHEADER)
                && entry.Record().header.dwType == type)
                found.push_back(entry.Record());
        return found;
    }

    HWND window = nullptr;
    std::vector<RecordedMessage> messages;

private:
    static std::vector<RecordedMessage>*& Target()
    {
        static std::vector<RecordedMessage>* target = nullptr;
        return target;
    }

    static LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (Target() != nullptr) {
            RecordedMessage entry{message, wParam, lParam, {}};
            if (message == WM_INPUT) {
                UINT size = 0;
                auto input = reinterpret_cast<HRAWINPUT>(lParam);
                GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER));
                entry.raw.resize(size);
                if (GetRawInputData(input, RID_INPUT, entry.raw.data(), &size, sizeof(RAWINPUTHEADER)) != size)
                    entry.raw.clear();
            }
            Target()->push_back(entry);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static inline int counter = 0;
    std::string className;
};
