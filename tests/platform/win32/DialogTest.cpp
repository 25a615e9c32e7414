// Dialogs over the offscreen video driver: the template's controls and their places, the edit box under
// typed text and keys, the dialog keys, clicks and the close box as the dialog procedure sees them, and
// the text drawn with the distribution's font. Events are pushed to SDL and taken by the thread's own pump,
// as the application window's pump takes them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/Dialog.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string>* notices = nullptr;
bool handleClose = true;

// Notes the commands and the close request; handles the close request unless told not to.
INT_PTR RecordingProcedure(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND) {
        notices->push_back("command " + std::to_string(LOWORD(wParam)));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        notices->push_back("close");
        return handleClose ? TRUE : FALSE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr int kEdit = 100;
constexpr int kLabel = 99;

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override
    {
        notices = &seen;
        handleClose = true;
        writer.AddItem(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 199, 67, 50, 14, IDOK,
                       kDialogClassButton, u"OK");
        writer.AddItem(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 48, 67, 50, 14, IDCANCEL,
                       kDialogClassButton, u"Cancel");
        writer.AddItem(WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 7, 7, 276, 8, kLabel, kDialogClassStatic, u"");
        writer.AddItem(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 7, 17, 284, 47, kEdit, kDialogClassEdit, u"");
        dialog = CreateDialogIndirectParamW(nullptr, writer.Template(), nullptr, RecordingProcedure, 0);
        ASSERT_NE(dialog, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(dialog);
        Pump();
        notices = nullptr;
    }

    // The thread's messages, dialog messages to the dialog, as the application window's pump hands them.
    void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (IsDialogMessageA(dialog, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    uint32_t WindowId() const { return sdlevents::WindowId(dialog); }
    static void Push(SDL_Event event) { ASSERT_TRUE(sdlevents::Push(event)); }
    void Type(const char* utf8) { Push(sdlevents::Text(WindowId(), utf8)); }
    void Key(SDL_Scancode code)
    {
        Push(sdlevents::Key(WindowId(), code, true));
        Push(sdlevents::Key(WindowId(), code, false));
    }
    void Button(bool down, POINT at) { Push(sdlevents::MouseButton(WindowId(), SDL_BUTTON_LEFT, down, at.x, at.y)); }
    // The centre of a rectangle in dialog units, in the dialog's client pixels.
    POINT Centre(RECT units)
    {
        EXPECT_TRUE(MapDialogRect(dialog, &units));
        return POINT{(units.left + units.right) / 2, (units.top + units.bottom) / 2};
    }
    std::u16string EditText(int count = 256)
    {
        std::vector<WCHAR> buffer(size_t(count), u'?');
        UINT n = GetDlgItemTextW(dialog, kEdit, buffer.data(), count);
        return std::u16string(buffer.data(), n);
    }
    void FocusEdit(const char16_t* text)
    {
        SetDlgItemTextW(dialog, kEdit, text);
        SetFocus(GetDlgItem(dialog, kEdit));
        SendDlgItemMessageW(dialog, kEdit, EM_SETSEL, 0, -1);
    }

    DialogTemplateWriter writer{WS_POPUP | WS_CAPTION | WS_SYSMENU, 298, 88, u"Enter text", 8, u"MS Sans Serif"};
    HWND dialog = nullptr;
    std::vector<std::string> seen;
};

TEST_F(DialogTest, ControlsSitWhereTheFontsBaseUnitsPutThem)
{
    RECT whole{0, 0, 298, 88};
    ASSERT_TRUE(MapDialogRect(dialog, &whole));
    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(client.right, whole.right);
    EXPECT_EQ(client.bottom, whole.bottom);
    // Four dialog units across are one average character, eight down one line.
    RECT unit{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(dialog, &unit));
    EXPECT_GE(unit.right - unit.left, 4);
    EXPECT_LE(unit.right - unit.left, 12);
    EXPECT_GE(unit.bottom - unit.top, 10);
    EXPECT_LE(unit.bottom - unit.top, 20);

    for (int id : {IDOK, IDCANCEL, kLabel, kEdit})
        EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    EXPECT_EQ(GetDlgItem(dialog, 3), nullptr);
    EXPECT_EQ(GetDlgItem(nullptr, IDOK), nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the template had no WS_VISIBLE";
}

TEST_F(DialogTest, ItemTextIsReadBackWithinTheBuffer)
{
    ASSERT_TRUE(SetDlgItemTextW(dialog, kEdit, u"hello"));
    EXPECT_EQ(EditText(), u"hello");
    EXPECT_EQ(EditText(3), u"he") << "count holds the terminating zero";
    WCHAR one = u'?';
    EXPECT_EQ(GetDlgItemTextW(dialog, kEdit, &one, 1), 0u);
    EXPECT_EQ(one, 0);
    EXPECT_EQ(GetDlgItemTextW(dialog, 7, &one, 1), 0u) << "no such item";
    EXPECT_FALSE(SetDlgItemTextW(dialog, 7, u"x"));
}

TEST_F(DialogTest, TypingReplacesTheSelectionAndTheEditKeysMoveAndDelete)
{
    FocusEdit(u"old text");
    Type("ab");
    Pump();
    EXPECT_EQ(EditText(), u"ab") << "the selected text is replaced";

    Key(SDL_SCANCODE_LEFT);
    Type("X");
    Key(SDL_SCANCODE_HOME);
    Key(SDL_SCANCODE_DELETE);
    Key(SDL_SCANCODE_END);
    Key(SDL_SCANCODE_BACKSPACE);
    Pump();
    EXPECT_EQ(EditText(), u"X");

    // A pair of surrogates is one character for the caret and the delete keys.
    Type("\xF0\x9F\x98\x80"); // U+1F600
    Type("z");
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_BACKSPACE);
    Pump();
    EXPECT_EQ(EditText(), u"Xz");
    EXPECT_TRUE(seen.empty()) << "no key reached the dialog procedure as a command";
}

TEST_F(DialogTest, TypingStopsAtTheLimitWithoutSplittingAPair)
{
    FocusEdit(u"");
    SendDlgItemMessageW(dialog, kEdit, EM_LIMITTEXT, 4, 0);
    Type("abc\xF0\x9F\x98\x80");
    Type("d");
    Pump();
    EXPECT_EQ(EditText(), u"abcd") << "the pair did not fit; the next character did";

    // Text set from outside is kept whole; typing over a selection needs only the room left after it.
    SetDlgItemTextW(dialog, kEdit, u"longer than four");
    SendDlgItemMessageW(dialog, kEdit, EM_SETSEL, 0, -1);
    Type("\xF0\x9F\x98\x80");
    Pump();
    EXPECT_EQ(EditText(), u"\U0001F600");
}

TEST_F(DialogTest, EnterEscapeTabAndSpaceAskForTheButtonsCommands)
{
    FocusEdit(u"text");
    Key(SDL_SCANCODE_RETURN); // the default button
    Key(SDL_SCANCODE_ESCAPE);
    Key(SDL_SCANCODE_TAB); // the edit box is no tab stop: the first stop, OK
    Key(SDL_SCANCODE_TAB);
    Key(SDL_SCANCODE_RETURN); // the focused button
    Key(SDL_SCANCODE_SPACE);
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"command 1", "command 2", "command 2", "command 2"}));
    EXPECT_EQ(EditText(), u"text") << "no key typed into the box";
}

TEST_F(DialogTest, AClickIsAPressAndReleaseOverTheSameButton)
{
    const POINT ok = Centre(RECT{199, 67, 249, 81});
    const POINT cancel = Centre(RECT{48, 67, 98, 81});
    Button(true, ok);
    Button(false, ok);
    Button(true, cancel);
    Button(false, ok); // released elsewhere: no click
    Button(true, POINT{2, 2});
    Button(false, POINT{2, 2});
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"command 1"}));

    // A click in the box puts the caret there.
    FocusEdit(u"abc");
    const POINT box = Centre(RECT{7, 17, 291, 64});
    Button(true, POINT{box.x + 200, box.y});
    Button(false, POINT{box.x + 200, box.y});
    Type("!");
    Pump();
    EXPECT_EQ(EditText(), u"abc!");
}

TEST_F(DialogTest, TheCloseBoxAsksTheProcedureAndUnhandledBecomesCancel)
{
    const SDL_Event close = sdlevents::Window(WindowId(), SDL_WINDOWEVENT_CLOSE);
    Push(close);
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(IsWindow(dialog)) << "the procedure handled it";

    seen.clear();
    handleClose = false;
    Push(close);
    Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"close", "command 2"}));
}

TEST_F(DialogTest, TextIsDrawnWithTheFont)
{
    auto darkPixels = [&] {
        Pump();
        SDL_Surface* surface = SDL_GetWindowSurface(reinterpret_cast<SDL_Window*>(dialog));
        EXPECT_NE(surface, nullptr);
        if (surface == nullptr)
            return 0;
        RECT label{7, 7, 283, 15};
        MapDialogRect(dialog, &label);
        int dark = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b);
                dark += r < 128 && g < 128 && b < 128;
            }
        return dark;
    };
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    EXPECT_EQ(darkPixels(), 0) << "an empty label";
    SetDlgItemTextW(dialog, kLabel, u"Name your save");
    EXPECT_GT(darkPixels(), 20);
}

TEST(DialogFont, WithoutAFontFileNoDialogIsMade)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder empty;
    ASSERT_TRUE(empty.Ok());
    DialogTemplateWriter writer(WS_POPUP, 100, 40, u"Enter text", 8, u"MS Sans Serif");
    SetDialogFontFolders({empty.Path()});
    testing::internal::CaptureStderr();
    HWND dialog = CreateDialogIndirectParamW(nullptr, writer.Template(), nullptr, RecordingProcedure, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    SetDialogFontFolders({});
    EXPECT_EQ(dialog, nullptr);
    EXPECT_NE(said.find("no font file"), std::string::npos) << said;
    EXPECT_NE(said.find(empty.Path()), std::string::npos) << said;

    HWND made = CreateDialogIndirectParamW(nullptr, writer.Template(), nullptr, RecordingProcedure, 0);
    EXPECT_NE(made, nullptr) << "the distribution's folders again";
    DestroyWindow(made);
}

TEST(DialogTemplate, ControlsThatNoDialogHereShowAreRefused)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DialogTemplateWriter writer(WS_POPUP, 100, 40, u"t", 8, u"f");
    writer.AddItem(WS_CHILD, 0, 0, 10, 10, 5, 0x0085, u""); // a combo box
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, writer.Template(), nullptr, RecordingProcedure, 0), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, RecordingProcedure, 0), nullptr);
}

} // namespace
