// The keyboard's text entry over the started application window: the window installs its dialog, the
// request shows it as the window's active dialog, and what the user types, clicks or closes reaches the
// entry's listeners through the window's own pump.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestDoubles.h"
#include "engine/app/AppWindow.h"
#include "engine/app/TextEntryDialog.h"
#include "engine/input/InputManager.h"
#include "engine/input/OSKDialogInterface.h"
#include "engine/input/RawInputManager.h"
#include "platform/win32/Dialog.h"
#include "support/ScopedEnvironment.h"
#include "support/SdlEvents.h"
#include "support/TempFolder.h"

namespace {

// Wraps the name of a way to close so that it is compared by its characters and not by its
// pointer.
struct Case {
    const char* what;
    bool Is(const char* name) const { return std::string(what) == name; }
};

// What a close listener was told, with the text copied so that it can be checked after the dialog
// is gone.
struct Closed {
    int32_t result;
    std::u16string text;
};

class TextEntryOverTheWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the platform and its window are made, so that SDL needs no display.
        environment.Set("SDL_VIDEODRIVER", "offscreen");
        environment.Set("XDG_RUNTIME_DIR", runtime.Path().c_str());
        // The maker has to be installed before the platform is created; the keyboard looked up
        // below depends on it.
        PlatformWin32::SetInputMaker(CreateRawInputPlatformInput);
        platform = new PlatformWin32(0);
        window = new AppWindow(platform.Get(), nullptr, LoadCursorA(nullptr, IDC_ARROW));
        ASSERT_NE(window->GetWindowHandle(), nullptr);
        window->SetApp(app.Get());
        window->SetInline(true);
        window->Start();
        InputManager* manager = InputManager::Current();
        ASSERT_NE(manager, nullptr);
        InputDevice* keyboard = manager->FindDeviceByKind(DeviceKind::Keyboard);
        ASSERT_NE(keyboard, nullptr);
        // Text entry is an interface of the keyboard device and not an object of its own, hence
        // the query.
        ASSERT_TRUE(SUCCEEDED(QueryInto(keyboard, IID_OSKInterface, entry)));
        // The listeners hold the fixture as a plain pointer, which the static functions cast back.
        entry->AddShowListener(InputListener::Of(this, &OnShown));
        entry->AddCloseListener(InputListener::Of(this, &OnClosed));
    }

    void TearDown() override
    {
        // The reference into the keyboard is dropped before the window shuts down, and the
        // platform goes last.
        entry.Reset();
        window->Shutdown();
        window = nullptr;
        platform = nullptr;
    }

    static void OnShown(void* target) { ++static_cast<TextEntryOverTheWindow*>(target)->shown; }
    static void OnClosed(void* target, int32_t result, const WideString* text)
    {
        // CStr may be null for an empty text, and a string cannot be built from a null pointer.
        static_cast<TextEntryOverTheWindow*>(target)->closed.push_back(
            Closed{result, std::u16string(text->CStr() ? text->CStr() : u"", text->Length())});
    }

    void Request(const char16_t* initial)
    {
        OSKRequest request;
        request.title = WideString(u"Save name", 9);
        // The lengths count UTF-16 units without the terminator: 9 for the title, 14 here.
        request.prompt = WideString(u"Name your save", 14);
        request.initialText = WideString(initial, uint32_t(std::char_traits<char16_t>::length(initial)));
        entry->Show(request);
    }
    HWND Dialog() const { return window->ActiveDialog(); }
    uint32_t DialogId() const { return sdlevents::WindowId(Dialog()); }
    static void Push(SDL_Event event) { ASSERT_TRUE(sdlevents::Push(event)); }
    void Type(const char* utf8) { Push(sdlevents::Text(DialogId(), utf8)); }
    void Key(SDL_Scancode code) { Push(sdlevents::Key(DialogId(), code, true)); }
    // Takes a rectangle in dialog units, which MapDialogRect turns into pixels for the dialog's
    // font, and clicks its centre. {199, 67, 249, 81}, for example, is clicked at the pixels near
    // unit (224, 74).
    void Click(RECT units)
    {
        ASSERT_TRUE(MapDialogRect(Dialog(), &units));
        // A button acts on the release that follows a press, so both are pushed.
        for (bool down : {true, false})
            Push(sdlevents::MouseButton(DialogId(), SDL_BUTTON_LEFT, down, (units.left + units.right) / 2,
                                        (units.top + units.bottom) / 2));
    }
    void CloseBox() { Push(sdlevents::Window(DialogId(), SDL_WINDOWEVENT_CLOSE)); }

    TempFolder runtime;
    ScopedEnvironment environment;
    RefPtr<PlatformWin32> platform;
    RefPtr<AppWindow> window;
    RefPtr<RecordingApp> app{new RecordingApp};
    ComPtr<OSKInterface> entry;
    int shown = 0;
    std::vector<Closed> closed;
};

TEST_F(TextEntryOverTheWindow, OkGivesZeroAndTheEditedText)
{
    Request(u"Save 1");
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "the dialog is the window's active dialog";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_STREQ(SDL_GetWindowTitle(reinterpret_cast<SDL_Window*>(dialog)), "Save name");
    std::vector<WCHAR> prompt(32);
    GetDlgItemTextW(dialog, textentry::kPromptId, prompt.data(), 32);
    EXPECT_EQ(std::u16string(prompt.data()), u"Name your save");

    // "Mine" replaces "Save 1", the backspace leaves "Min", and the "d" makes "Mind". Nothing
    // arrives until the pump runs.
    Type("Mine"); // over the selected initial text
    Key(SDL_SCANCODE_BACKSPACE);
    Type("d");
    window->PumpMessages();
    // Typing alone must not end the entry.
    EXPECT_TRUE(closed.empty());
    // The OK button's rectangle in dialog units; the Cancel button in the next test has the same
    // size further left.
    Click(RECT{199, 67, 249, 81});
    window->PumpMessages();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].result, OSKInterface::Accepted);
    EXPECT_EQ(closed[0].text, u"Mind");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog is gone";
}

TEST_F(TextEntryOverTheWindow, CancelEscapeTheCloseBoxAndACloseRequestGiveOne)
{
    // All four ways run over the same window, which also shows that the entry can be opened again
    // after each close.
    for (const char* what : {"Cancel", "Escape", "close box", "close request"}) {
        const Case c{what};
        // Results would otherwise pile up over the rounds and break the count of one.
        closed.clear();
        Request(u"kept");
        ASSERT_NE(Dialog(), nullptr) << c.what;
        // This replaces the selected "kept", so a cancelled entry is seen to report the edited
        // text and not the initial one.
        Type("x");
        window->PumpMessages();
        if (c.Is("Cancel"))
            Click(RECT{48, 67, 98, 81});
        else if (c.Is("Escape"))
            Key(SDL_SCANCODE_ESCAPE);
        else if (c.Is("close box"))
            CloseBox();
        else
            entry->Close();
        window->PumpMessages();
        ASSERT_EQ(closed.size(), 1u) << c.what;
        EXPECT_EQ(closed[0].result, OSKInterface::Cancelled) << c.what;
        EXPECT_EQ(closed[0].text, u"x") << c.what;
        EXPECT_EQ(Dialog(), nullptr) << c.what;
    }
}

TEST_F(TextEntryOverTheWindow, EnterInTheBoxIsOkAndTypingStopsAtTheLongestTextReadBack)
{
    // One unit short of the limit, so exactly one more character fits.
    const std::u16string full(textentry::kMaxUnits - 1, u'a');
    Request(full.c_str());
    // Moves the caret behind the text and drops the selection; otherwise "bc" would replace all of
    // it.
    Key(SDL_SCANCODE_END);
    Type("bc");
    Key(SDL_SCANCODE_RETURN);
    window->PumpMessages();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].result, OSKInterface::Accepted);
    // The "b" fills the last unit and the "c" is refused.
    EXPECT_EQ(closed[0].text, full + u"b") << "the box holds at most " << textentry::kMaxUnits << " units";
}

TEST_F(TextEntryOverTheWindow, WithoutADialogTheRequestIsCancelledAtOnce)
{
    TempFolder empty;
    // With no font to be found in the empty folder the dialog cannot be made.
    SetDialogFontFolders({empty.Path()});
    testing::internal::CaptureStderr();
    Request(u"as it was");
    const std::string said = testing::internal::GetCapturedStderr();
    // Restores the default folders, since the setting outlives this test.
    SetDialogFontFolders({});
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(shown, 0);
    // No messages were pumped: the listener was called from within Show, with the initial text
    // unchanged.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].result, OSKInterface::Cancelled);
    EXPECT_EQ(closed[0].text, u"as it was");
    EXPECT_NE(said.find("the entry is cancelled"), std::string::npos) << said;
}

TEST_F(TextEntryOverTheWindow, AnEntryThatGoesAwayTakesItsOpenDialogWithIt)
{
    // A separate entry, because the keyboard's own one is also held by its device and would
    // survive a Reset here.
    ComPtr<OSKDialogInterface> own(new OSKDialogInterface(nullptr, window->GetWindowHandle()));
    own->AddCloseListener(InputListener::Of(this, &OnClosed));
    OSKRequest request;
    own->Show(request);
    HWND dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // Drops the last reference while the dialog is open. The dialog must go too, or it would be
    // left with no entry behind it.
    own.Reset();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(closed.empty()) << "nobody is told";
}

} // namespace
