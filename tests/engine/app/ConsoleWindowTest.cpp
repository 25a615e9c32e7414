/*
 * Drives a console window with made-up key states, characters and elapsed times, and checks its
 * fading, line editing, history, pasting, scrolling and drawing. The window asks the fake font and
 * clipboard for what it needs, while TestConsole and RecordingCanvas write down what it reports
 * and draws. A hidden window takes no characters, so tests that type call Open first, which
 * presses tilde and lets the fade finish. Time reaches the window as an argument of Update in
 * seconds, so nothing here waits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/ConsoleWindow.h"
#include "engine/input/KeyStates.h"

namespace {

class FakeFont : public ConsoleFont {
public:
    // Turns down control characters, such as the \x01 typed in the editing test, and accepts the
    // accented letter of the history test.
    bool CanShow(char16_t c) override { return c >= 0x20 && c != 0x7F; }
    float LineHeight() override { return 10.0f; }
};

class FakeClipboard : public ConsoleClipboard {
public:
    bool Text(std::string& out) override
    {
        // With has set to false both calls fail and leave out as it was, like a clipboard without
        // text.
        if (!has)
            return false;
        out = narrow;
        return true;
    }
    bool UnicodeText(std::u16string& out) override
    {
        if (!has)
            return false;
        out = wide;
        return true;
    }
    bool has = true;
    std::string narrow;
    std::u16string wide;
};

class RecordingCanvas : public ConsoleCanvas {
public:
    void FillRect(float, float, float, float, uint32_t colour) override { fills.push_back(colour); }
    void DrawText(const std::u16string& text, float, float bottom, uint32_t) override
    {
        // Text and bottom are stored together, so the same index in both lists belongs to one
        // drawn line.
        texts.push_back(text);
        bottoms.push_back(bottom);
    }
    std::vector<uint32_t> fills;
    std::vector<std::u16string> texts;
    std::vector<float> bottoms;
};

class TestConsole : public ConsoleWindow {
public:
    using ConsoleWindow::ConsoleWindow;
    // The flag is true for hiding, so a console shown and then hidden leaves {false, true}.
    void OnVisibilityChanged(bool hidden) override { visibility.push_back(hidden); }
    void OnCommand(const String& line) override { commands.push_back(line.CStr()); }
    std::vector<bool> visibility;
    std::vector<std::string> commands;
};

// Key presses, one update at a time: each call holds the given keys down for one update, after an update
// with nothing down, so that each of them goes down in the update.
class Keys {
public:
    // A key in down is set in the current state alone, so it counts as just pressed. A key in held
    // is set in both states, so it is down without a new press.
    KeyStates Press(std::initializer_list<int32_t> down, std::initializer_list<int32_t> held = {})
    {
        memset(current, 0, sizeof current);
        memset(previous, 0, sizeof previous);
        for (int32_t k : down)
            current[k] = 1;
        for (int32_t k : held)
            current[k] = previous[k] = 1;
        // The arrays are members so that they still exist when the caller hands the result to
        // Update. The next call overwrites them.
        return KeyStates{128, current, previous};
    }
    KeyStates None() { return Press({}); }
    uint8_t current[128];
    uint8_t previous[128];
};

class ConsoleWindowTest : public ::testing::Test {
protected:
    void Open()
    {
        console.Update(0.0f, keys.Press({ConsoleWindow::kKeyTilde}), 0);
        // Twenty steps of 0.01 s make 0.2 s, more than the 255 / 1800 = 0.142 s a full fade takes.
        for (int i = 0; i < 20; ++i)
            console.Update(0.01f, keys.None(), 0);
        ASSERT_EQ(console.Opacity(), 255.0f);
    }
    void Type(const char16_t* text)
    {
        for (const char16_t* p = text; *p; ++p)
            console.OnCharacter(*p);
    }
    // No time passes in the update, so a key acts without moving a fade along.
    void Press(int32_t key) { console.Update(0.0f, keys.Press({key}), 0); }

    FakeFont font;
    FakeClipboard clipboard;
    TestConsole console{&font, &clipboard};
    Keys keys;
};

TEST_F(ConsoleWindowTest, FadesInOver255Of1800SecondsAndOutAgain)
{
    EXPECT_FALSE(console.IsVisible());
    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyTilde}), 0);
    EXPECT_TRUE(console.IsVisible());
    // The window reports being shown as soon as the fade starts, while it is still transparent.
    EXPECT_EQ(console.visibility, std::vector<bool>{false});
    console.Update(0.1f, keys.None(), 0);
    // Opacity rises by 1800 a second: 0.1 s gives 180.
    EXPECT_FLOAT_EQ(console.Opacity(), 180.0f);
    // Goes slightly past the end of the fade, so that exactly 255 proves the opacity is held at
    // its limit.
    console.Update(255.0f / 1800.0f - 0.1f + 1e-4f, keys.None(), 0);
    EXPECT_EQ(console.Opacity(), 255.0f);

    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyTilde}), 0);
    EXPECT_TRUE(console.IsVisible()); // still fading out
    console.Update(0.1f, keys.None(), 0);
    EXPECT_TRUE(console.IsVisible());
    // The first 0.1 s took the opacity from 255 to 75. This one would take it to -105, so it stops
    // at 0, and only then is the window no longer visible.
    console.Update(0.1f, keys.None(), 0);
    EXPECT_FALSE(console.IsVisible());
    EXPECT_EQ(console.Opacity(), 0.0f);
    EXPECT_EQ(console.visibility, (std::vector<bool>{false, true}));

    // A held tilde does not toggle again.
    console.Update(0.0f, keys.Press({}, {ConsoleWindow::kKeyTilde}), 0);
    EXPECT_FALSE(console.IsVisible());
}

TEST_F(ConsoleWindowTest, EditingKeysAndCharacters)
{
    Type(u"ignored");
    EXPECT_TRUE(console.EditLine().empty()); // hidden
    Open();
    // The backquote is dropped along with the control character, so the key that toggles the
    // console does not type into it.
    Type(u"ab`c\x01");
    EXPECT_EQ(console.EditLine(), u"abc");
    EXPECT_EQ(console.Cursor(), 3u);
    Press(ConsoleWindow::kKeyLeft);
    Press(ConsoleWindow::kKeyLeft);
    // Two steps left moved the cursor from 3 to 1. The X goes in there and leaves the cursor at 2,
    // so backspace removes the X and delete then removes the b.
    Type(u"X");
    EXPECT_EQ(console.EditLine(), u"aXbc");
    Press(ConsoleWindow::kKeyBackspace);
    EXPECT_EQ(console.EditLine(), u"abc");
    Press(ConsoleWindow::kKeyDelete);
    EXPECT_EQ(console.EditLine(), u"ac");
    Press(ConsoleWindow::kKeyHome);
    // At the start of the line, left and backspace have nothing to act on and must change nothing.
    // Right and delete are checked the same way at the end.
    Press(ConsoleWindow::kKeyLeft);
    EXPECT_EQ(console.Cursor(), 0u);
    Press(ConsoleWindow::kKeyBackspace);
    EXPECT_EQ(console.EditLine(), u"ac");
    Press(ConsoleWindow::kKeyEnd);
    Press(ConsoleWindow::kKeyRight);
    EXPECT_EQ(console.Cursor(), 2u);
    Press(ConsoleWindow::kKeyDelete);
    EXPECT_EQ(console.EditLine(), u"ac");
    // Only the first key of the order acts in one update: left wins over backspace.
    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyBackspace, ConsoleWindow::kKeyLeft}), 0);
    EXPECT_EQ(console.EditLine(), u"ac");
    // Left moved the cursor from 2 to 1. Had backspace acted, the line would be "a".
    EXPECT_EQ(console.Cursor(), 1u);
}

TEST_F(ConsoleWindowTest, SubmitKeepsHistoryWithoutRepeatsAndBrowsingRestoresTheTypedLine)
{
    Open();
    Press(ConsoleWindow::kKeyUp); // empty history: nothing
    EXPECT_TRUE(console.EditLine().empty());
    Press(ConsoleWindow::kKeyEnter); // empty line: not submitted
    EXPECT_TRUE(console.commands.empty());

    Type(u"help");
    Press(ConsoleWindow::kKeyEnter);
    Type(u"help");
    Press(ConsoleWindow::kKeyEnter);
    Type(u"caf\u00e9");
    Press(ConsoleWindow::kKeyEnter);
    // Both "help" lines are run and shown, but the history stores the repeat once, hence 3
    // commands, 3 display lines and 2 history entries. Commands arrive as UTF-8, where the
    // accented letter takes two bytes.
    EXPECT_EQ(console.commands, (std::vector<std::string>{"help", "help", "caf\xc3\xa9"}));
    EXPECT_EQ(console.HistoryCount(), 2u);
    EXPECT_EQ(console.FilledLines(), 3u);
    EXPECT_EQ(console.DisplayLine(0), u"caf\u00e9");
    EXPECT_TRUE(console.EditLine().empty());

    // The unfinished line is kept when browsing starts. Up goes to the newest entry, then to
    // "help", where a third Up stays. The first Down returns to the newest entry and the second
    // brings the draft back.
    Type(u"draft");
    Press(ConsoleWindow::kKeyUp);
    EXPECT_EQ(console.EditLine(), u"caf\u00e9");
    EXPECT_EQ(console.Cursor(), 4u);
    Press(ConsoleWindow::kKeyUp);
    EXPECT_EQ(console.EditLine(), u"help");
    Press(ConsoleWindow::kKeyUp); // at the start
    EXPECT_EQ(console.EditLine(), u"help");
    Press(ConsoleWindow::kKeyDown);
    Press(ConsoleWindow::kKeyDown);
    EXPECT_EQ(console.EditLine(), u"draft");
    Press(ConsoleWindow::kKeyDown); // past the newest: nothing
    EXPECT_EQ(console.EditLine(), u"draft");
}

TEST_F(ConsoleWindowTest, PasteSubmitsEachLine)
{
    Open();
    clipboard.wide = u"one\r\ntwo\nthree\n";
    Type(u">");
    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyV}, {ConsoleWindow::kKeyLeftControl}), 0);
    // The first pasted line joins what was already typed. \r\n counts as one line end, and the
    // final \n submits "three" without adding an empty command.
    EXPECT_EQ(console.commands, (std::vector<std::string>{">one", "two", "three"}));

    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyV}), 0); // without control: nothing
    clipboard.has = false;
    console.Update(0.0f, keys.Press({ConsoleWindow::kKeyV}, {ConsoleWindow::kKeyLeftControl}), 0);
    EXPECT_EQ(console.commands.size(), 3u);

    char buffer[4];
    clipboard.has = true;
    clipboard.narrow = "abcdef";
    ASSERT_TRUE(CopyClipboardText(buffer, sizeof buffer, clipboard));
    // A buffer of 4 has room for three characters and the terminator, so the rest is cut and the
    // call still succeeds.
    EXPECT_STREQ(buffer, "abc");
    clipboard.has = false;
    EXPECT_FALSE(CopyClipboardText(buffer, sizeof buffer, clipboard));
}

TEST_F(ConsoleWindowTest, ScrollingIsBoundedByTheFilledLines)
{
    Open();
    for (int i = 0; i < 10; ++i)
        console.AddLine(u"line");
    Press(ConsoleWindow::kKeyPageUp);
    // Scrolling stops at the number of filled lines, here 10.
    EXPECT_EQ(console.ScrollOffset(), 10u);
    Press(ConsoleWindow::kKeyPageDown);
    EXPECT_EQ(console.ScrollOffset(), 0u);
    console.Update(0.0f, keys.None(), 1);
    console.Update(0.0f, keys.None(), 1);
    // Each wheel step moves 4 lines: two give 8, and a third would give 12 but stops at 10. Going
    // back, 10, 6 and 2 are followed by 0, not -2.
    EXPECT_EQ(console.ScrollOffset(), 8u);
    console.Update(0.0f, keys.None(), 1);
    EXPECT_EQ(console.ScrollOffset(), 10u);
    console.Update(0.0f, keys.None(), -1);
    console.Update(0.0f, keys.None(), -1);
    console.Update(0.0f, keys.None(), -1);
    EXPECT_EQ(console.ScrollOffset(), 0u);

    // The display keeps the newest 1024 lines.
    for (int i = 0; i < 1030; ++i)
        console.AddLine(std::u16string(1, char16_t(u'A' + i % 26)));
    EXPECT_EQ(console.FilledLines(), 1024u);
    EXPECT_EQ(console.DisplayLine(0), std::u16string(1, char16_t(u'A' + 1029 % 26)));
    EXPECT_EQ(console.DisplayLine(1023), std::u16string(1, char16_t(u'A' + 6 % 26)));
}

TEST_F(ConsoleWindowTest, DrawsPanelEditLineAndVisibleLinesFromTheNewestUp)
{
    RecordingCanvas hidden;
    console.Draw(hidden, 640, 100);
    EXPECT_TRUE(hidden.fills.empty());

    Open();
    console.AddLine(u"old");
    console.AddLine(u"new");
    for (int i = 0; i < 20; ++i)
        console.AddLine(u"x");
    Type(u"ab");
    Press(ConsoleWindow::kKeyLeft);
    RecordingCanvas canvas;
    console.Draw(canvas, 640, 100);
    ASSERT_EQ(canvas.fills.size(), 1u);
    // The panel's colour has 191 in its top byte, the alpha, and zero in the other three, so a
    // fully faded-in panel is still translucent black.
    EXPECT_EQ(canvas.fills[0], uint32_t(191) << 24);
    ASSERT_FALSE(canvas.texts.empty());
    // The edit line is drawn first, after a prompt, with a bar at the cursor, which one step left
    // put between the two letters.
    EXPECT_EQ(canvas.texts[0], u">a|b");
    EXPECT_FLOAT_EQ(canvas.bottoms[0], 96.0f);
    // Lines 10 high above a base of 96: bottoms 86 down to 16 fit (tops 76 .. 6); 6 would start above 0.
    EXPECT_EQ(canvas.texts.size(), 1u + 8u);
    EXPECT_FLOAT_EQ(canvas.bottoms.back(), 16.0f);
}

} // namespace
