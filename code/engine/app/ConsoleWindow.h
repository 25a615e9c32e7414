#pragma once
// A drop-down development console: an edit line with a blinking cursor, a command history, a scrolling
// display of the last 1024 lines and clipboard paste. It fades in and out over 255/1800 s when the tilde
// key goes down. Commands go to OnCommand, which a derived console interprets; the base does nothing.
//
// The font, the 2D drawing and the clipboard are reached through the small interfaces below so that the
// console does not depend on the text system or the window.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

struct KeyStates;

// What the console needs of its font.
class ConsoleFont {
public:
    virtual ~ConsoleFont() = default;
    virtual bool CanShow(char16_t character) = 0;
    virtual float LineHeight() = 0;
};

// Where the console draws, in window client pixels.
class ConsoleCanvas {
public:
    virtual ~ConsoleCanvas() = default;
    virtual void FillRect(float x, float y, float width, float height, uint32_t colour) = 0;
    // One line of text whose bottom edge lies at bottom.
    virtual void DrawText(const std::u16string& text, float x, float bottom, uint32_t colour) = 0;
};

// The system clipboard; each call gives false when it holds no text.
class ConsoleClipboard {
public:
    virtual ~ConsoleClipboard() = default;
    virtual bool Text(std::string& text) = 0;
    virtual bool UnicodeText(std::u16string& text) = 0;
};

// Copies the clipboard's 8-bit text into buffer: at most size - 1 bytes, then a zero. False when the
// clipboard holds no text or the buffer has no room.
bool CopyClipboardText(char* buffer, uint32_t size, ConsoleClipboard& clipboard);

class ConsoleWindow : public RefCounted {
public:
    static constexpr uint32_t kDisplayLines = 1024;
    static constexpr float kFadeSpeed = 1800.0f;
    static constexpr uint32_t kLineColour = 0xFFE0E0E0;

    enum Flag : uint32_t { kRedrawEditLine = 0x1, kVisible = 0x2, kCursorShown = 0x4 };

    // Key codes of the input bindings that the console reads.
    enum Key : int32_t {
        kKeyV = 21,
        kKeyTilde = 37,
        kKeyBackspace = 49,
        kKeyEnter = 52,
        kKeyDelete = 54,
        kKeyHome = 55,
        kKeyEnd = 56,
        kKeyPageUp = 57,
        kKeyPageDown = 58,
        kKeyUp = 59,
        kKeyDown = 60,
        kKeyLeft = 61,
        kKeyRight = 62,
        kKeyLeftControl = 93,
    };

    // Empty, hidden and transparent. The clipboard may be null (paste then does nothing).
    ConsoleWindow(ConsoleFont* font, ConsoleClipboard* clipboard);
    ~ConsoleWindow() override;

    // One step of dt seconds with this update's keys and mouse-wheel step.
    void Update(float dt, const KeyStates& keys, int32_t wheelStep);
    // Draws into a window of the given client size; nothing while hidden.
    void Draw(ConsoleCanvas& canvas, int32_t windowWidth, int32_t windowHeight);
    // A character typed in the window.
    void OnCharacter(char16_t character);
    // Appends a line to the display as its newest line.
    void AddLine(const std::u16string& text);
    // Submits the edit line: history, display, then OnCommand.
    void Submit();

    uint32_t Flags() const { return flags; }
    bool IsVisible() const { return (flags & kVisible) != 0; }
    float Opacity() const { return opacity; }
    const std::u16string& EditLine() const { return editLine; }
    uint32_t Cursor() const { return cursor; }
    uint32_t HistoryCount() const { return uint32_t(history.size()); }
    uint32_t FilledLines() const { return filledLines; }
    uint32_t ScrollOffset() const { return scrollOffset; }
    // The display line age lines back from the newest (0); empty past the filled lines.
    const std::u16string& DisplayLine(uint32_t age) const;

protected:
    // The console finished fading out (hidden true), or starts fading in (false).
    virtual void OnVisibilityChanged(bool hidden) {}
    virtual void OnCommand(const String& line) {}

private:
    void HandleKey(const KeyStates& keys);
    void ShowCursor();
    void Scroll(int32_t lines);
    void Paste();

    uint32_t flags = 0;
    ConsoleFont* font;
    ConsoleClipboard* clipboard;
    float opacity = 0.0f;
    float opacitySpeed = 0.0f;
    float blinkTimer = 0.0f;
    // A ring of kDisplayLines lines; the newest is at index newest.
    std::vector<std::u16string> display;
    uint32_t newest = kDisplayLines - 1;
    uint32_t filledLines = 0;
    uint32_t scrollOffset = 0;
    std::u16string editLine;
    uint32_t cursor = 0;
    std::vector<std::u16string> history;
    // history.size() while not browsing.
    uint32_t historyPosition = 0;
    std::u16string savedEditLine;
    // ">", the text before the cursor, "|" while the cursor shows, the rest.
    std::u16string editLayout;
};
