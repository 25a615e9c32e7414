#include "engine/app/ConsoleWindow.h"

#include <cstring>

#include "engine/core/Utf.h"
#include "engine/input/KeyStates.h"

bool CopyClipboardText(char* buffer, uint32_t size, ConsoleClipboard& clipboard)
{
    std::string text;
    if (size == 0 || !clipboard.Text(text))
        return false;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

ConsoleWindow::ConsoleWindow(ConsoleFont* font, ConsoleClipboard* clipboard)
    : font(font), clipboard(clipboard), display(kDisplayLines)
{
}

ConsoleWindow::~ConsoleWindow() = default;

const std::u16string& ConsoleWindow::DisplayLine(uint32_t age) const
{
    static const std::u16string none;
    if (age >= filledLines)
        return none;
    return display[(newest + kDisplayLines - age) % kDisplayLines];
}

void ConsoleWindow::ShowCursor()
{
    flags |= kCursorShown | kRedrawEditLine;
    blinkTimer = 0.0f;
}

void ConsoleWindow::Scroll(int32_t lines)
{
    int64_t offset = int64_t(scrollOffset) + lines;
    if (offset < 0)
        offset = 0;
    if (offset > int64_t(filledLines))
        offset = filledLines;
    scrollOffset = uint32_t(offset);
}

void ConsoleWindow::Update(float dt, const KeyStates& keys, int32_t wheelStep)
{
    blinkTimer += 2.0f * dt;
    if (blinkTimer >= 1.0f) {
        blinkTimer = 0.0f;
        flags ^= kCursorShown;
        flags |= kRedrawEditLine;
    }

    if (keys.WasPressed(kKeyTilde)) {
        if (IsVisible()) {
            opacitySpeed = -kFadeSpeed;
        } else {
            opacitySpeed = kFadeSpeed;
            flags |= kVisible;
            OnVisibilityChanged(false);
        }
    }

    if (wheelStep < 0)
        Scroll(-4);
    else if (wheelStep > 0)
        Scroll(4);

    opacity += opacitySpeed * dt;
    if (opacity > 255.0f) {
        opacity = 255.0f;
    } else if (opacity < 0.0f) {
        opacity = 0.0f;
        if (IsVisible()) {
            flags &= ~kVisible;
            OnVisibilityChanged(true);
        }
    }

    if (IsVisible())
        HandleKey(keys);
}

void ConsoleWindow::HandleKey(const KeyStates& keys)
{
    if (keys.WasPressed(kKeyLeft)) {
        if (cursor > 0)
            --cursor;
        ShowCursor();
    } else if (keys.WasPressed(kKeyRight)) {
        if (cursor < editLine.size())
            ++cursor;
        ShowCursor();
    } else if (keys.WasPressed(kKeyBackspace)) {
        if (cursor > 0) {
            editLine.erase(--cursor, 1);
            flags |= kRedrawEditLine;
        }
    } else if (keys.WasPressed(kKeyDelete)) {
        if (cursor < editLine.size()) {
            editLine.erase(cursor, 1);
            flags |= kRedrawEditLine;
        }
    } else if (keys.WasPressed(kKeyEnter)) {
        if (!editLine.empty())
            Submit();
    } else if (keys.WasPressed(kKeyUp)) {
        if (historyPosition > 0) {
            if (historyPosition == history.size())
                savedEditLine = editLine;
            editLine = history[--historyPosition];
            cursor = uint32_t(editLine.size());
            flags |= kRedrawEditLine;
        }
    } else if (keys.WasPressed(kKeyDown)) {
        if (historyPosition < history.size()) {
            ++historyPosition;
            editLine = historyPosition == history.size() ? savedEditLine : history[historyPosition];
            cursor = uint32_t(editLine.size());
            flags |= kRedrawEditLine;
        }
    } else if (keys.WasPressed(kKeyHome)) {
        cursor = 0;
        flags |= kRedrawEditLine;
    } else if (keys.WasPressed(kKeyEnd)) {
        cursor = uint32_t(editLine.size());
        flags |= kRedrawEditLine;
    } else if (keys.WasPressed(kKeyPageUp)) {
        Scroll(20);
    } else if (keys.WasPressed(kKeyPageDown)) {
        Scroll(-20);
    } else if (keys.WasPressed(kKeyV) && keys.keyCount > uint32_t(kKeyLeftControl) &&
               keys.current[kKeyLeftControl] != 0) {
        Paste();
    }
}

void ConsoleWindow::Paste()
{
    std::u16string text;
    if (clipboard == nullptr || !clipboard->UnicodeText(text))
        return;
    // Each line break ends a line; text after the last break is a line too.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        editLine.insert(cursor, line);
        cursor += uint32_t(line.size());
        // As with enter, an empty edit line is not a command.
        if (!editLine.empty())
            Submit();
        start = end + 1;
    }
}

void ConsoleWindow::OnCharacter(char16_t character)
{
    if (!IsVisible() || character == u'`')
        return;
    if (font == nullptr || !font->CanShow(character))
        return;
    editLine.insert(editLine.begin() + cursor, character);
    ++cursor;
    ShowCursor();
}

void ConsoleWindow::AddLine(const std::u16string& text)
{
    newest = (newest + 1) % kDisplayLines;
    display[newest] = text;
    if (filledLines < kDisplayLines)
        ++filledLines;
}

void ConsoleWindow::Submit()
{
    if (history.empty() || history.back() != editLine)
        history.push_back(editLine);
    historyPosition = uint32_t(history.size());

    const std::u16string line = editLine;
    AddLine(line);
    editLine.clear();
    cursor = 0;
    ShowCursor();

    const uint32_t bytes = WideToUtf8(line.data(), int32_t(line.size()), nullptr, 0);
    std::string utf8(bytes, '\0');
    const uint32_t written = line.empty() ? 0 : WideToUtf8(line.data(), int32_t(line.size()), utf8.data(), bytes);
    OnCommand(String(utf8.data(), written));
}

void ConsoleWindow::Draw(ConsoleCanvas& canvas, int32_t windowWidth, int32_t windowHeight)
{
    if (!IsVisible())
        return;
    const uint32_t alpha = uint32_t(opacity * 0.75f);
    canvas.FillRect(0.0f, 0.0f, float(windowWidth), float(windowHeight), alpha << 24);

    const float baseY = opacity * float(windowHeight) / 255.0f - 4.0f;
    if (flags & kRedrawEditLine) {
        editLayout = u">";
        editLayout.append(editLine, 0, cursor);
        if (flags & kCursorShown)
            editLayout += u'|';
        editLayout.append(editLine, cursor, std::u16string::npos);
        flags &= ~kRedrawEditLine;
    }
    canvas.DrawText(editLayout, 20.0f, baseY, kLineColour);

    const float lineHeight = font ? font->LineHeight() : 0.0f;
    if (lineHeight <= 0.0f)
        return;
    float bottom = baseY - lineHeight;
    for (uint32_t age = scrollOffset; age < filledLines; ++age) {
        if (bottom - lineHeight < 0.0f)
            break;
        canvas.DrawText(DisplayLine(age), 20.0f, bottom, kLineColour);
        bottom -= lineHeight;
    }
}
