// The input records injected SDL events become: keyboard codes with the E0 split, mouse motion, wheel
// notches and buttons, text as UTF-16 units, cursor moves, HID pad reports, and the accessibility settings.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../hid/DescriptorFixtures.h"
#include "platform/hid/RawInputDevices.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/KeyCodes.h"
#include "platform/win32/RawInput.h"
#include "platform/win32/SdlEventMessages.h"
#include "platform/win32/WinUser.h"
#include "support/RecordingWindow.h"
#include "support/SdlEvents.h"

namespace {

// Each test gets a fresh 640 by 480 popup at (100, 50), the origin that the expected screen
// positions below are worked out from. Pushed events have no effect on the recorded messages until
// Drain runs.
class InputRecords : public RecordingWindowTest {
protected:
    void SetUp() override { Open("input", WS_POPUP, 100, 50, 640, 480); }

    // SDL returns 1 when the event was queued and 0 when a filter dropped it. A failed assertion
    // leaves only this helper, so the calling test goes on.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
};

TEST_F(InputRecords, KeysCarryTheVirtualKeyAndTheE0SplitOfSharedCodes)
{
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        bool numLock;
        WORD virtualKey;
        WORD makeCode;
        bool e0;
    };
    // Keys that share a make code differ in the E0 flag: both Enters give 0x0D and 0x1C. Num Lock
    // changes the keypad's virtual key but not its make code: keypad 8 is 0x68 with it and 0x26
    // without, the same key as the arrow, yet still without E0.
    const Case cases[] = {
        {"main Enter", SDL_SCANCODE_RETURN, true, 0x0D, 0x1C, false},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, true, 0x0D, 0x1C, true},
        {"left Ctrl", SDL_SCANCODE_LCTRL, true, 0x11, 0x1D, false},
        {"right Ctrl", SDL_SCANCODE_RCTRL, true, 0x11, 0x1D, true},
        {"right Alt", SDL_SCANCODE_RALT, true, 0x12, 0x38, true},
        {"right Shift", SDL_SCANCODE_RSHIFT, true, 0x10, 0x36, false},
        {"arrow up", SDL_SCANCODE_UP, true, 0x26, 0x48, true},
        {"arrow up, Num Lock off", SDL_SCANCODE_UP, false, 0x26, 0x48, true},
        {"keypad 8", SDL_SCANCODE_KP_8, true, 0x68, 0x48, false},
        {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, false, 0x26, 0x48, false},
        {"keypad 5, Num Lock off", SDL_SCANCODE_KP_5, false, 0x0C, 0x4C, false},
        {"keypad point, Num Lock off", SDL_SCANCODE_KP_PERIOD, false, 0x2E, 0x53, false},
        {"Insert", SDL_SCANCODE_INSERT, false, 0x2D, 0x52, true},
        {"keypad divide", SDL_SCANCODE_KP_DIVIDE, true, 0x6F, 0x35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window, so the records of the case before must go or the count of
        // two below would be wrong.
        messages.clear();
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = WindowId();
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = c.scancode;
        event.key.keysym.mod = c.numLock ? KMOD_NUM : KMOD_NONE;
        Push(event);
        // The release reuses the event, so it carries the same scancode and Num Lock state as the
        // press.
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        Push(event);
        Drain();
        std::vector<RAWINPUT> keys = Records(RIM_TYPEKEYBOARD);
        // Fatal, because the loop below indexes both records.
        ASSERT_EQ(keys.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const RAWKEYBOARD& key = keys[i].data.keyboard;
            EXPECT_EQ(key.VKey, c.virtualKey);
            EXPECT_EQ(key.MakeCode, c.makeCode);
            EXPECT_EQ((key.Flags & RI_KEY_E0) != 0, c.e0);
            // RI_KEY_MAKE is zero, so a press shows only in the break bit being absent.
            EXPECT_EQ((key.Flags & RI_KEY_BREAK) != 0, i == 1) << "make, then break";
        }
    }

    // Keys the program has no use for in any form give no record.
    messages.clear();
    SDL_Event media{};
    media.type = SDL_KEYDOWN;
    media.key.windowID = WindowId();
    media.key.state = SDL_PRESSED;
    media.key.keysym.scancode = SDL_SCANCODE_AUDIOPLAY;
    Push(media);
    Drain();
    EXPECT_TRUE(Records(RIM_TYPEKEYBOARD).empty());
}

TEST(KeyCodes, ScanCodesMapBackToKeysWithLeftAndRightTold)
{
    struct Case {
        UINT code;
        UINT type;
        UINT expected;
    };
    // The EX type tells left from right, as 0x36 gives 0xA1, while the plain type gives the shared
    // 0x10. A high byte of 0xE0 stands for the E0 prefix: 0x1D is the left Ctrl and 0xE01D the
    // right. The other way round, the shared 0x10 yields the left key's code, 0x2A. An unknown
    // code, another prefix or an unsupported type gives 0.
    const Case cases[] = {
        {0x2A, MAPVK_VSC_TO_VK_EX, 0xA0},   {0x36, MAPVK_VSC_TO_VK_EX, 0xA1}, {0x1D, MAPVK_VSC_TO_VK_EX, 0xA2},
        {0xE01D, MAPVK_VSC_TO_VK_EX, 0xA3}, {0x38, MAPVK_VSC_TO_VK_EX, 0xA4}, {0xE038, MAPVK_VSC_TO_VK_EX, 0xA5},
        {0x36, MAPVK_VSC_TO_VK, 0x10},      {0xE01D, MAPVK_VSC_TO_VK, 0x11},  {0x1E, MAPVK_VSC_TO_VK_EX, 'A'},
        {0x48, MAPVK_VSC_TO_VK_EX, 0x26},   {0xE048, MAPVK_VSC_TO_VK_EX, 0x26}, {0x1C, MAPVK_VSC_TO_VK, 0x0D},
        {0x10, MAPVK_VK_TO_VSC, 0x2A},      {0xA1, MAPVK_VK_TO_VSC, 0x36},    {'Z', MAPVK_VK_TO_VSC, 0x2C},
        {0x7F, MAPVK_VSC_TO_VK_EX, 0},      {0xE12A, MAPVK_VSC_TO_VK_EX, 0},  {0x2A, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapVirtualKeyA(c.code, c.type), c.expected) << std::hex << c.code << " type " << c.type;
}

TEST_F(InputRecords, MouseMotionWheelAndButtonsBecomeRecordsInOrder)
{
    auto motion = [&](int xrel, int yrel, Uint32 which) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.which = which;
        // The position stays the same in every motion event, so relative records can get their
        // movement only from xrel and yrel, and the touch record its place only from here.
        event.motion.x = 320;
        event.motion.y = 240;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
        Push(event);
    };
    auto wheel = [&](float y, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = WindowId();
        // The whole-number field loses fractions: for 0.5 it holds 0, so the half notch can be
        // seen only through preciseY.
        event.wheel.preciseY = y;
        event.wheel.y = int(y);
        event.wheel.direction = direction;
        Push(event);
    };
    auto button = [&](Uint8 which, bool down) { Push(sdlevents::MouseButton(WindowId(), which, down)); };
    motion(3, -1, 0);
    motion(-7, 4, 0);
    wheel(2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    wheel(0.5f, SDL_MOUSEWHEEL_NORMAL);
    button(SDL_BUTTON_X1, true);
    button(SDL_BUTTON_X2, true);
    button(SDL_BUTTON_X1, false);
    // Touch motion without relative movement still has to give a record, because its position is
    // what counts.
    motion(0, 0, SDL_TOUCH_MOUSEID);
    Drain();

    struct Expected {
        WORD flags;
        WORD buttonFlags;
        // Signed so that the table can say -120; the record's own field is unsigned and would show
        // 65416, which is why the comparison casts it.
        int16_t buttonData;
        LONG x;
        LONG y;
    };
    // The touch screen's record: the window's centre, 100 + 320 across and 50 + 240 down the display.
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // Scales display pixels to 0 through 65535, with the last pixel, w - 1, reaching 65535. On a
    // display 1920 wide starting at 0, 420 becomes 420 * 65535 / 1919 = 14343. The product is
    // taken in 64 bits because an offset above 32768 would overflow 32.
    LONG touchX = LONG(int64_t(420 - display.x) * 65535 / (display.w - 1));
    LONG touchY = LONG(int64_t(290 - display.y) * 65535 / (display.h - 1));
    // Nine events give ten records: the wheel turn of 2 becomes two notches of 120 rather than one
    // of 240. The flipped direction turns 1 into -120, and half a notch gives 60.
    const Expected expected[] = {
        {MOUSE_MOVE_RELATIVE, 0, 0, 3, -1},
        {MOUSE_MOVE_RELATIVE, 0, 0, -7, 4},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 120, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 120, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, -120, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 60, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_BUTTON_4_DOWN, 0, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_BUTTON_5_DOWN, 0, 0, 0},
        {MOUSE_MOVE_RELATIVE, RI_MOUSE_BUTTON_4_UP, 0, 0, 0},
        {MOUSE_MOVE_ABSOLUTE, 0, 0, touchX, touchY},
    };
    std::vector<RAWINPUT> records = Records(RIM_TYPEMOUSE);
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const RAWMOUSE& mouse = records[i].data.mouse;
        EXPECT_EQ(mouse.usFlags, expected[i].flags);
        EXPECT_EQ(mouse.usButtonFlags, expected[i].buttonFlags);
        if (mouse.usButtonFlags & RI_MOUSE_WHEEL) {
            EXPECT_EQ(int16_t(mouse.usButtonData), expected[i].buttonData);
        }
        EXPECT_EQ(mouse.lLastX, expected[i].x);
        EXPECT_EQ(mouse.lLastY, expected[i].y);
    }
}

TEST_F(InputRecords, CursorMovesGiveNoMotionRecordAndPositionsConvertBetweenScreenAndClient)
{
    // The window's client area starts at (100, 50) on the screen.
    ASSERT_TRUE(SetCursorPos(100 + 200, 50 + 100));
    Drain();
    EXPECT_TRUE(Records(RIM_TYPEMOUSE).empty()) << "a program's own cursor move is no user motion";
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 300);
    EXPECT_EQ(cursor.y, 150);
    ASSERT_TRUE(ScreenToClient(window, &cursor));
    EXPECT_EQ(cursor.x, 200);
    EXPECT_EQ(cursor.y, 100);
    ASSERT_TRUE(ClientToScreen(window, &cursor));
    EXPECT_EQ(cursor.x, 300);

    // The user's motion afterwards is reported.
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    // The client position 200 left by the cursor move, plus the 5 of this motion, so that position
    // and relative step agree.
    event.motion.x = 205;
    event.motion.y = 100;
    event.motion.xrel = 5;
    Push(event);
    Drain();
    ASSERT_EQ(Records(RIM_TYPEMOUSE).size(), 1u);
    EXPECT_EQ(Records(RIM_TYPEMOUSE)[0].data.mouse.lLastX, 5);

    // The cursor's display count hides it below zero.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(InputRecords, TextBecomesUtf16UnitsAndMalformedBytesBecomeReplacements)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<WPARAM> units;
    };
    // A character past U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // upper ten bits give 0xD83D and lower ten 0xDE00. In malformed text each rejected byte yields
    // one U+FFFD, so the encoded surrogate gives three. After a cut sequence decoding resumes at
    // the next byte, which keeps the parenthesis.
    const Case cases[] = {
        {"ascii and two-byte", "a\xC3\xA9", {'a', 0xE9}},
        {"past U+FFFF", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"cut sequence", "\xC3(", {0xFFFD, '('}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80z", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        // The event holds its text in a fixed array of 32 bytes including the terminator, so the
        // texts in the table must stay shorter than that.
        std::strcpy(event.text.text, c.text);
        Push(event);
        Drain();
        std::vector<WPARAM> units;
        for (const RecordedMessage& entry : messages)
            if (entry.message == WM_CHAR)
                units.push_back(entry.wParam);
        EXPECT_EQ(units, c.units);
    }
}

// One pad of the fixture game pad, whose reports wait in a queue until read.
class OnePadSource final : public hid::HidDeviceSource {
public:
    // Holds the source by reference and reads from its queue, so the source must outlive every
    // device opened from it, and a report read through one is gone for the others.
    struct Reports final : hid::HidOpenDevice {
        explicit Reports(OnePadSource& source) : source(source) {}
        bool ProductString(std::u16string& text) override { return false; }
        // Hands out one report per call and 0 once the queue is empty. A report longer than the
        // buffer is cut, and its rest is lost because the whole entry has already left the queue.
        int ReadReport(uint8_t* buffer, size_t capacity) override
        {
            if (source.reports.empty())
                return 0;
            std::vector<uint8_t> report = source.reports.front();
            source.reports.pop_front();
            size_t n = std::min(capacity, report.size());
            std::memcpy(buffer, report.data(), n);
            return int(n);
        }
        OnePadSource& source;
    };

    std::vector<hid::HidDeviceRecord> Enumerate() override { return {{"/dev/hidraw9", 0x1234, 0x5678, 1, 1, 5}}; }
    bool ReadReportDescriptor(const std::string&, std::vector<uint8_t>& descriptor) override
    {
        descriptor = hidtest::kGamePad;
        return true;
    }
    std::unique_ptr<hid::HidOpenDevice> Open(const std::string&) override { return std::make_unique<Reports>(*this); }

    std::deque<std::vector<uint8_t>> reports;
};

TEST_F(InputRecords, PadReportsOfRegisteredClassesReachTheFocusWindowAsHidRecords)
{
    OnePadSource source;
    // The new source is a local variable, so the previous one is kept and put back before the test
    // returns.
    hid::HidDeviceSource* previous = SetHidDeviceSource(&source);
    UINT count = 1;
    RAWINPUTDEVICELIST listed{};
    // The count goes in as the room in the list, one entry. The handle filled in here is compared
    // with the record's device later.
    ASSERT_EQ(GetRawInputDeviceList(&listed, &count, sizeof(listed)), 1u);

    auto deliver = [&](std::vector<uint8_t> report) {
        source.reports.push_back(std::move(report));
        Drain();
    };
    // Focus comes first, so that the missing record below can be put down to the missing
    // registration and not to a window without focus.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = WindowId();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    deliver({1, 0, 8, 10, 20, 30, 40});
    EXPECT_TRUE(Records(RIM_TYPEHID).empty()) << "no pad class registered";
    EXPECT_EQ(source.reports.size(), 1u) << "nor read";
    // The report was left unread; without this it would arrive together with the next one once the
    // classes are registered.
    source.reports.clear();

    // A null target window makes the records follow the keyboard focus, which the last part of the
    // test depends on.
    RAWINPUTDEVICE classes[] = {{1, 4, RIDEV_DEVNOTIFY, nullptr}, {1, 5, RIDEV_DEVNOTIFY, nullptr}};
    ASSERT_TRUE(RegisterRawInputDevices(classes, 2, sizeof(RAWINPUTDEVICE)));
    // The refused call leaves the earlier registration in force, as the delivery that follows
    // shows.
    EXPECT_FALSE(RegisterRawInputDevices(classes, 2, 4)) << "wrong entry size";
    deliver({2, 0, 8, 10, 20, 30, 40});
    std::vector<const RecordedMessage*> hid;
    // The size is tested first, so an empty entry is never indexed. The first byte is the low byte
    // of the header's type on a little-endian machine, enough to recognise RIM_TYPEHID.
    for (const RecordedMessage& entry : messages)
        if (entry.message == WM_INPUT && entry.raw.size() >= sizeof(RAWINPUTHEADER) && entry.raw[0] == RIM_TYPEHID)
            hid.push_back(&entry);
    ASSERT_EQ(hid.size(), 1u);
    const std::vector<BYTE>& raw = hid[0]->raw;
    // The queued report has 7 bytes and the record carries 8, because a zero report-ID byte is put
    // in front.
    ASSERT_EQ(raw.size(), kRawHidReportOffset + 8);
    RAWINPUTHEADER header{};
    std::memcpy(&header, raw.data(), sizeof(header));
    EXPECT_EQ(header.dwSize, raw.size());
    EXPECT_EQ(header.hDevice, listed.hDevice);
    DWORD sizeAndCount[2];
    // Between the header and the report bytes lie two DWORDs: the size of one report and the
    // number of reports.
    std::memcpy(sizeAndCount, raw.data() + sizeof(header), sizeof(sizeAndCount));
    EXPECT_EQ(sizeAndCount[0], 8u);
    EXPECT_EQ(sizeAndCount[1], 1u);
    EXPECT_EQ(std::vector<BYTE>(raw.begin() + kRawHidReportOffset, raw.end()),
              (std::vector<BYTE>{0, 2, 0, 8, 10, 20, 30, 40}))
        << "the report-ID byte first";

    // Without the focus the reports are read and dropped.
    messages.clear();
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    deliver({3, 0, 8, 10, 20, 30, 40});
    EXPECT_TRUE(Records(RIM_TYPEHID).empty());
    EXPECT_TRUE(source.reports.empty());

    // The registration outlasts the window, so it is taken back with the same classes; removal
    // also requires the null target they already have.
    for (RAWINPUTDEVICE& entry : classes)
        entry.dwFlags = RIDEV_REMOVE;
    ASSERT_TRUE(RegisterRawInputDevices(classes, 2, sizeof(RAWINPUTDEVICE)));
    SetHidDeviceSource(previous);
}

TEST(Accessibility, SettingsRoundTripInTheProcessAndRefuseWrongSizes)
{
    // The structure's size has to be filled in even for a get, since the call checks it as well as
    // uiParam.
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0));
    EXPECT_EQ(sticky.dwFlags & SKF_STICKYKEYSON, 0u) << "the feature is off";
    // Changed settings last as long as the process, so the flags are kept and written back for
    // whatever runs afterwards.
    DWORD original = sticky.dwFlags;
    sticky.dwFlags &= ~(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY);
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(sticky), &sticky, 0));
    // A fresh structure with zero flags, so the value compared below must have come from the call.
    STICKYKEYS reread{sizeof(STICKYKEYS), 0};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(reread), &reread, 0));
    EXPECT_EQ(reread.dwFlags, original & ~(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY));
    reread.dwFlags = original;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(reread), &reread, 0));

    FILTERKEYS filter{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0));
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0));
    // The structure's own size field is right here, so the refusal rests on uiParam alone; the
    // next check turns this round, with a right uiParam and a wrong cbSize.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETFILTERKEYS, sizeof(toggle), &filter, 0)) << "wrong uiParam";
    toggle.cbSize = 24;
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0)) << "wrong cbSize";
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(sticky), nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &sticky, 0)) << "an action outside the subset";
}

} // namespace
