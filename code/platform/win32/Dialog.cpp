// Dialogs over SDL windows drawn through their window surfaces: the template's controls, the dialog keys
// and mouse clicks, and the dialog procedure's messages.
//
// The dialog procedure sees every message first; what it does not handle gets the dialog's own handling.
// It may destroy the dialog from inside any message, so every handler looks the dialog up again after
// calling it.
#include "platform/win32/Dialog.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/win32/DialogPainting.h"
#include "platform/win32/DialogTemplate.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/WindowInternal.h"

namespace win32window {
namespace {

// RegisterDialogClass ties this name to DialogWindowProc, and dialog windows are created under it.
constexpr const char* kDialogClassName = "#32770";
// A new edit box's limit, as on the desktop.
constexpr size_t kDefaultEditLimit = 30000;
constexpr size_t kLargestEditLimit = 0x7FFFFFFE;
constexpr int32_t kEditMargin = 3;

// Colours are 0xAARRGGBB, matching the ARGB8888 surface that Paint wraps around the canvas.
constexpr uint32_t kDialogFace = 0xFFF0F0F0;
constexpr uint32_t kTextColour = 0xFF000000;
constexpr uint32_t kEditFace = 0xFFFFFFFF;
constexpr uint32_t kEditBorder = 0xFF7A7A7A;
constexpr uint32_t kFocusColour = 0xFF0078D7;
constexpr uint32_t kButtonFace = 0xFFE1E1E1;
constexpr uint32_t kButtonBorder = 0xFFADADAD;
constexpr uint32_t kPressedFace = 0xFFCCE4F7;
constexpr uint32_t kSelectedText = 0xFFFFFFFF;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A control is not a window of its own. It is drawn on the dialog's window and found by its
// rectangle, which is in client pixels, and its address serves as its handle.
struct Control {
    WORD id = 0;
    WORD kind = 0;
    DWORD style = 0;
    RECT rect{};
    // UTF-16 units, which caret, anchor and limit count as well, so a character outside the basic
    // plane takes two.
    std::u16string text;
    // Edit boxes: the selection runs from anchor to caret; scroll is the pixels hidden on the left.
    size_t caret = 0;
    size_t anchor = 0;
    size_t limit = kDefaultEditLimit;
    int32_t scroll = 0;
    // The low half of a pair whose high half did not fit.
    bool dropLowSurrogate = false;

    bool IsButton() const { return kind == kDialogClassButton; }
    bool IsEdit() const { return kind == kDialogClassEdit; }
    bool IsDefaultButton() const { return IsButton() && (style & 0xF) == BS_DEFPUSHBUTTON; }
    bool Contains(int32_t x, int32_t y) const
    {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    }
    size_t SelectionStart() const { return std::min(anchor, caret); }
    size_t SelectionEnd() const { return std::max(anchor, caret); }
};

// One open dialog. CreateDialogIndirectParamW builds it and hands it to the list in Dialogs, which
// holds owning raw pointers, and Forget takes it out and deletes it on WM_DESTROY.
struct Dialog {
    HWND window = nullptr;
    DLGPROC procedure = nullptr;
    DialogFont* font = nullptr;
    int32_t baseX = 1;
    int32_t baseY = 1;
    // Held by pointer because the addresses are the control handles, and focus and pressed point
    // here too. Storing the controls by value would move them when the vector grows.
    std::vector<std::unique_ptr<Control>> controls;
    Control* focus = nullptr;
    // The push button the left mouse button went down on, until it comes up.
    Control* pressed = nullptr;
    DialogCanvas canvas;
};

std::mutex& DialogLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<Dialog*>& Dialogs()
{
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

// The lock covers the search and is released before the return, so the dialog procedure can call
// back into these functions without a deadlock. The pointer is good until the dialog is destroyed,
// which any call to the procedure may do.
Dialog* FindDialog(HWND window)
{
    std::lock_guard<std::mutex> hold(DialogLock());
    for (Dialog* dialog : Dialogs())
        if (dialog->window == window)
            return dialog;
    return nullptr;
}

HWND HandleOf(const Control* control) { return reinterpret_cast<HWND>(const_cast<Control*>(control)); }

// The dialog that holds the control of the handle, and the control.
Dialog* FindControl(HWND handle, Control** found)
{
    // The handle is compared and not dereferenced, so one that belongs to no control simply yields
    // null, with found left as it was.
    std::lock_guard<std::mutex> hold(DialogLock());
    for (Dialog* dialog : Dialogs())
        for (const auto& control : dialog->controls)
            if (HandleOf(control.get()) == handle) {
                *found = control.get();
                return dialog;
            }
    return nullptr;
}

Control* ControlById(Dialog& dialog, int id)
{
    // The first control in template order wins when ids repeat. The cast keeps the low 16 bits, so
    // an id of -1 finds a control numbered 0xFFFF.
    for (const auto& control : dialog.controls)
        if (control->id == WORD(id))
            return control.get();
    return nullptr;
}

// value * numerator / denominator, rounded half away from zero.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    // The product is taken in 64 bits so that it cannot overflow. Half the divisor is added away
    // from zero before the truncating division: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives
    // -11.
    const int64_t product = int64_t(value) * numerator;
    return int32_t((product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator);
}

// Horizontal dialog units are quarters of the font's base width and vertical ones eighths of its
// base height. With a base of 8 by 16, the point 10, 10 becomes 20, 20. Edges are mapped instead
// of sizes, so two controls that share an edge in the template still share it after rounding.
RECT MapRect(const Dialog& dialog, RECT rect)
{
    return RECT{MulDiv(rect.left, dialog.baseX, 4), MulDiv(rect.top, dialog.baseY, 8),
                MulDiv(rect.right, dialog.baseX, 4), MulDiv(rect.bottom, dialog.baseY, 8)};
}

std::u16string TextOf(PCWSTR text)
{
    std::u16string out;
    for (; text != nullptr && *text != 0; ++text)
        out.push_back(*text);
    return out;
}

// A window with no listed dialog gets FALSE, which means unhandled. That also covers a message
// that comes while the window is being created, before its dialog is in the list.
INT_PTR CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* dialog = FindDialog(window);
    return dialog != nullptr && dialog->procedure != nullptr ? dialog->procedure(window, message, wParam, lParam)
                                                             : FALSE;
}

// The control's notice to the dialog procedure, as a push button's click sends it.
void Command(HWND window, int id)
{
    Dialog* dialog = FindDialog(window);
    if (dialog == nullptr)
        return;
    // This may be null: Return sends IDOK even if no control has that id. The command still goes
    // out, with a zero lParam.
    const Control* control = ControlById(*dialog, id);
    CallProcedure(window, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(HandleOf(control)));
}

void PaintEdit(Dialog& dialog, const Control& edit)
{
    DialogCanvas& canvas = dialog.canvas;
    DialogFont& font = *dialog.font;
    const RECT& r = edit.rect;
    const bool focused = dialog.focus == &edit;
    canvas.Fill(r.left, r.top, r.right, r.bottom, kEditFace);
    canvas.Frame(r.left, r.top, r.right, r.bottom, focused ? kFocusColour : kEditBorder);
    // One pixel inside the border, so that scrolled text cannot draw over the frame.
    const DialogClip clip{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const int32_t y = r.top + kEditMargin;
    int32_t x = r.left + kEditMargin - edit.scroll;
    const size_t start = edit.SelectionStart();
    const size_t end = edit.SelectionEnd();
    // A focused box with a selection is drawn in three runs: before, inside and after it. Each
    // Draw returns the x where the next run starts, and the highlight is filled before its text so
    // that the text lies on top. No caret is drawn in this case.
    if (focused && start != end) {
        x = font.Draw(canvas, x, y, edit.text, 0, start, kTextColour, clip);
        const int32_t width = font.Measure(edit.text, start, end);
        canvas.Fill(std::max(x, clip.left), y, std::min(x + width, clip.right), std::min(y + font.BaseUnitY(), clip.bottom),
                    kFocusColour);
        x = font.Draw(canvas, x, y, edit.text, start, end, kSelectedText, clip);
        font.Draw(canvas, x, y, edit.text, end, edit.text.size(), kTextColour, clip);
        return;
    }
    font.Draw(canvas, x, y, edit.text, 0, edit.text.size(), kTextColour, clip);
    if (focused) {
        const int32_t caretX = r.left + kEditMargin - edit.scroll + font.Measure(edit.text, 0, edit.caret);
        // The caret is a plain fill without a clip of its own, so one scrolled out of the box has
        // to be skipped here.
        if (caretX >= clip.left && caretX < clip.right)
            canvas.Fill(caretX, y, caretX + 1, std::min(y + font.BaseUnitY(), clip.bottom), kTextColour);
    }
}

void PaintButton(Dialog& dialog, const Control& button)
{
    DialogCanvas& canvas = dialog.canvas;
    const RECT& r = button.rect;
    canvas.Fill(r.left, r.top, r.right, r.bottom, dialog.pressed == &button ? kPressedFace : kButtonFace);
    // The default button loses its mark while another button has the focus, because Return then
    // presses the focused one. KeyDown makes the same choice, and the two must stay in step.
    const bool marked = dialog.focus == &button || (button.IsDefaultButton() && !(dialog.focus && dialog.focus->IsButton()));
    canvas.Frame(r.left, r.top, r.right, r.bottom, marked ? kFocusColour : kButtonBorder, marked ? 2 : 1);
    const int32_t width = dialog.font->Measure(button.text, 0, button.text.size());
    const int32_t x = r.left + (r.right - r.left - width) / 2;
    const int32_t y = r.top + (r.bottom - r.top - dialog.font->BaseUnitY()) / 2;
    dialog.font->Draw(canvas, x, y, button.text, 0, button.text.size(), kTextColour,
                      DialogClip{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
}

// Draws the whole dialog and puts it on the window.
void Paint(Dialog& dialog)
{
    SDL_Window* sdl = reinterpret_cast<SDL_Window*>(dialog.window);
    // Asked for at each paint, because SDL invalidates a window's surface when the window changes
    // size. The canvas then takes the same size.
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    if (target == nullptr)
        return;
    DialogCanvas& canvas = dialog.canvas;
    canvas.Resize(target->w, target->h);
    canvas.Fill(0, 0, canvas.width, canvas.height, kDialogFace);
    for (const auto& control : dialog.controls) {
        const RECT& r = control->rect;
        if (control->IsEdit())
            PaintEdit(dialog, *control);
        else if (control->IsButton())
            PaintButton(dialog, *control);
        else
            dialog.font->Draw(canvas, r.left, r.top, control->text, 0, control->text.size(), kTextColour,
                              DialogClip{r.left, r.top, r.right, r.bottom});
    }
    // The surface borrows the canvas pixels without copying them, so the canvas must not be
    // resized before the blit is done, and freeing the surface leaves the pixels alone. The row
    // length is in bytes, four to a pixel. The blit converts to the window's own pixel format.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels.data(), canvas.width, canvas.height, 32,
                                                             canvas.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr)
        return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(sdl);
}

void Repaint(HWND window)
{
    if (Dialog* dialog = FindDialog(window))
        Paint(*dialog);
}

// Keeps the caret inside the box, scrolling the text sideways.
void ShowCaret(Dialog& dialog, Control& edit)
{
    // The visible text width, kept at 1 or more for very narrow boxes. In a box 100 pixels wide it
    // is 94: a caret at 120 with no scroll sets scroll to 26, and a caret that then goes back to
    // 10 sets it to 10.
    const int32_t inside = std::max(1, int32_t(edit.rect.right - edit.rect.left) - 2 * kEditMargin);
    const int32_t caretX = dialog.font->Measure(edit.text, 0, edit.caret);
    if (caretX - edit.scroll > inside)
        edit.scroll = caretX - inside;
    if (caretX < edit.scroll)
        edit.scroll = caretX;
}

// Puts both ends at one place, which drops the selection, and clamps the place to the end of the
// text.
void Select(Control& edit, size_t position)
{
    edit.caret = edit.anchor = std::min(position, edit.text.size());
}

void EraseSelection(Control& edit)
{
    const size_t start = edit.SelectionStart();
    edit.text.erase(start, edit.SelectionEnd() - start);
    Select(edit, start);
}

// One typed unit in place of the selection. A surrogate pair goes in whole or not at all: the high half
// is kept only when both fit under the limit.
void Type(Control& edit, char16_t unit)
{
    // Control characters are not text. Backspace and Delete do their work in EditKey, as key
    // presses.
    if (unit < 0x20 || unit == 0x7F)
        return;
    // The flag is spent on the first low half after a refused high half. Without this the orphan
    // could still fit and would leave half a character in the text.
    if (IsLowSurrogate(unit) && std::exchange(edit.dropLowSurrogate, false))
        return;
    edit.dropLowSurrogate = false;
    const size_t kept = edit.text.size() - (edit.SelectionEnd() - edit.SelectionStart());
    const size_t needed = IsHighSurrogate(unit) ? 2 : 1;
    // The first test keeps the unsigned subtraction from wrapping, since text set by the program
    // or a lowered limit can leave more units than allowed. With a limit of 10 and nine units
    // kept, a letter fits but a pair does not. The refusal comes before the erase, so the
    // selection survives it.
    if (kept > edit.limit || edit.limit - kept < needed) {
        edit.dropLowSurrogate = IsHighSurrogate(unit);
        return;
    }
    EraseSelection(edit);
    edit.text.insert(edit.caret, 1, unit);
    Select(edit, edit.caret + 1);
}

// Steps back over a whole surrogate pair, so the caret does not stop between its halves.
// NextBoundary does the same forwards, and both stay put at the ends of the text.
size_t PreviousBoundary(const Control& edit, size_t at)
{
    if (at >= 2 && IsLowSurrogate(edit.text[at - 1]) && IsHighSurrogate(edit.text[at - 2]))
        return at - 2;
    return at > 0 ? at - 1 : 0;
}

size_t NextBoundary(const Control& edit, size_t at)
{
    if (at + 1 < edit.text.size() && IsHighSurrogate(edit.text[at]) && IsLowSurrogate(edit.text[at + 1]))
        return at + 2;
    return std::min(at + 1, edit.text.size());
}

// The edit keys; false for a key the edit box does not take.
bool EditKey(Control& edit, WPARAM key)
{
    const bool selection = edit.anchor != edit.caret;
    switch (key) {
    case VK_LEFT:
        // With a selection, an arrow key collapses it to that side instead of moving one character
        // further.
        Select(edit, selection ? edit.SelectionStart() : PreviousBoundary(edit, edit.caret));
        return true;
    case VK_RIGHT:
        Select(edit, selection ? edit.SelectionEnd() : NextBoundary(edit, edit.caret));
        return true;
    case VK_HOME:
        Select(edit, 0);
        return true;
    case VK_END:
        Select(edit, edit.text.size());
        return true;
    case VK_BACK:
        // Without a selection, the character to remove is selected first and then erased like any
        // other selection. At the start of the text the selection stays empty and nothing goes.
        if (!selection)
            edit.anchor = PreviousBoundary(edit, edit.caret);
        EraseSelection(edit);
        return true;
    case VK_DELETE:
        if (!selection)
            edit.anchor = NextBoundary(edit, edit.caret);
        EraseSelection(edit);
        return true;
    default:
        return false;
    }
}

// The caret place nearest to x in the edit box's client pixels.
size_t HitIndex(Dialog& dialog, const Control& edit, int32_t x)
{
    // The click as a distance from the start of the text: x 50 in a box whose left edge is 20,
    // with a margin of 3 and a scroll of 10, is 37 pixels in.
    const int32_t target = x - (edit.rect.left + kEditMargin) + edit.scroll;
    size_t best = 0;
    int32_t bestDistance = std::abs(target);
    for (size_t i = 0; i < edit.text.size();) {
        i = NextBoundary(edit, i);
        const int32_t distance = std::abs(target - dialog.font->Measure(edit.text, 0, i));
        // The strict comparison gives a tie to the earlier place.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The focus to the next (or previous) tab stop, wrapping around; an edit box reached this way has all its
// text selected.
void MoveFocus(Dialog& dialog, bool backwards)
{
    std::vector<Control*> stops;
    for (const auto& control : dialog.controls)
        if (control->style & WS_TABSTOP)
            stops.push_back(control.get());
    if (stops.empty())
        return;
    auto at = std::find(stops.begin(), stops.end(), dialog.focus);
    // A focus that is not a tab stop, or no focus at all, goes to the first stop in either
    // direction.
    size_t index = at == stops.end() ? 0 : size_t(at - stops.begin());
    if (at != stops.end())
        index = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
    dialog.focus = stops[index];
    if (dialog.focus->IsEdit()) {
        dialog.focus->anchor = 0;
        dialog.focus->caret = dialog.focus->text.size();
    }
}

// Keys that become a command return at once without painting, because the procedure may have
// destroyed the dialog during the call. Keys handled here break out to the repaint at the end.
void KeyDown(HWND window, WPARAM key)
{
    Dialog* dialog = FindDialog(window);
    if (dialog == nullptr)
        return;
    Control* focus = dialog->focus;
    switch (key) {
    case VK_RETURN: {
        // A focused button comes first, then the default button, then IDOK when the dialog has
        // neither. If several buttons carry the default style, the last one wins.
        int id = IDOK;
        if (focus != nullptr && focus->IsButton()) {
            id = focus->id;
        } else {
            for (const auto& control : dialog->controls)
                if (control->IsDefaultButton())
                    id = control->id;
        }
        Command(window, id);
        return;
    }
    case VK_ESCAPE:
        Command(window, IDCANCEL);
        return;
    case VK_TAB:
        MoveFocus(*dialog, (SDL_GetModState() & KMOD_SHIFT) != 0);
        break;
    case VK_SPACE:
        if (focus != nullptr && focus->IsButton()) {
            Command(window, focus->id);
            return;
        }
        break;
    default:
        // Leaves without a repaint, since a key that the edit box does not take changes nothing.
        if (focus == nullptr || !focus->IsEdit() || !EditKey(*focus, key))
            return;
        ShowCaret(*dialog, *focus);
        break;
    }
    Paint(*dialog);
}

void Character(HWND window, WPARAM unit)
{
    Dialog* dialog = FindDialog(window);
    // Typed text goes to a focused edit box and is otherwise dropped. A value above 0xFFFF is not
    // a single UTF-16 unit, and the cast below would cut it to a different character.
    if (dialog == nullptr || dialog->focus == nullptr || !dialog->focus->IsEdit() || unit > 0xFFFF)
        return;
    Type(*dialog->focus, char16_t(unit));
    ShowCaret(*dialog, *dialog->focus);
    Paint(*dialog);
}

void ButtonDown(HWND window, int32_t x, int32_t y)
{
    Dialog* dialog = FindDialog(window);
    if (dialog == nullptr)
        return;
    for (const auto& control : dialog->controls) {
        // Labels and other kinds are passed over, so a click on one leaves the focus alone. Where
        // controls overlap, the first in template order takes the click.
        if (!control->Contains(x, y) || !(control->IsButton() || control->IsEdit()))
            continue;
        dialog->focus = control.get();
        if (control->IsButton()) {
            dialog->pressed = control.get();
        } else {
            Select(*control, HitIndex(*dialog, *control, x));
            ShowCaret(*dialog, *control);
        }
        break;
    }
    Paint(*dialog);
}

// A click is the button going down and up again over the same push button.
void ButtonUp(HWND window, int32_t x, int32_t y)
{
    Dialog* dialog = FindDialog(window);
    if (dialog == nullptr || dialog->pressed == nullptr)
        return;
    // The pressed state is cleared and painted before the command goes out, since the procedure
    // may destroy the dialog. Releasing outside the button still clears it but sends nothing,
    // which lets the user back out of a click.
    const Control* pressed = std::exchange(dialog->pressed, nullptr);
    Paint(*dialog);
    if (pressed->Contains(x, y))
        Command(window, pressed->id);
}

void Forget(HWND window)
{
    // Declared outside the locked block, so the dialog is deleted after the lock is released. From
    // then on neither its window nor its controls' handles are found.
    std::unique_ptr<Dialog> dialog;
    {
        std::lock_guard<std::mutex> hold(DialogLock());
        auto& dialogs = Dialogs();
        auto at = std::find_if(dialogs.begin(), dialogs.end(), [&](Dialog* d) { return d->window == window; });
        if (at == dialogs.end())
            return;
        dialog.reset(*at);
        dialogs.erase(at);
    }
}

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A nonzero answer ends the message here. WM_DESTROY is the exception: the dialog must leave
    // the list whether or not the procedure handled it.
    if (CallProcedure(window, message, wParam, lParam) != FALSE) {
        if (message == WM_DESTROY)
            Forget(window);
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        Repaint(window);
        return 0;
    case WM_KEYDOWN:
        KeyDown(window, wParam);
        return 0;
    case WM_CHAR:
        Character(window, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        // Each half of lParam is a signed 16-bit coordinate. The cast turns 0xFFFF into -1, a
        // point just left of or above the client area, instead of 65535.
        ButtonDown(window, int16_t(LOWORD(uintptr_t(lParam))), int16_t(HIWORD(uintptr_t(lParam))));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(window, int16_t(LOWORD(uintptr_t(lParam))), int16_t(HIWORD(uintptr_t(lParam))));
        return 0;
    case WM_CLOSE:
        // Unhandled, the close box asks for Cancel.
        Command(window, IDCANCEL);
        return 0;
    case WM_DESTROY:
        Forget(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterDialogClass()
{
    // The static's initializer runs once, even with several threads calling, and its result is
    // kept, so a failed registration is not tried again.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DialogWindowProc;
        windowClass.lpszClassName = kDialogClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    return registered;
}

} // namespace

// Sets the focus directly: no message goes to the procedure and, unlike with Tab, an edit box's
// text is not selected.
bool FocusDialogControl(HWND handle)
{
    Control* control = nullptr;
    Dialog* dialog = FindControl(handle, &control);
    if (dialog == nullptr)
        return false;
    dialog->focus = control;
    SDL_SetWindowInputFocus(reinterpret_cast<SDL_Window*>(dialog->window));
    Paint(*dialog);
    return true;
}

} // namespace win32window

using namespace win32window;

HWND CreateDialogIndirectParamW(HINSTANCE, const DLGTEMPLATE* dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter)
{
    DialogLayout layout;
    if (!ReadDialogTemplate(dialogTemplate, layout)) {
        fprintf(stderr, "Dialog: the template holds what no dialog here can show; no dialog is made\n");
        return nullptr;
    }
    const std::string title = HostUtf8FromWide(layout.title.c_str());
    if (!EnsureVideo() || !RegisterDialogClass())
        return nullptr;
    std::string why;
    DialogFont* font = DialogFont::Shared(layout.pointSize, &why);
    if (font == nullptr) {
        fprintf(stderr, "Dialog \"%s\": %s; no dialog is made\n", title.c_str(), why.c_str());
        return nullptr;
    }

    auto dialog = std::make_unique<Dialog>();
    dialog->procedure = procedure;
    dialog->font = font;
    dialog->baseX = font->BaseUnitX();
    dialog->baseY = font->BaseUnitY();
    const DLGTEMPLATE& shape = layout.dialog;
    const RECT area = MapRect(*dialog, RECT{shape.x, shape.y, shape.x + shape.cx, shape.y + shape.cy});
    // The window is created hidden and shown at the end, so WM_INITDIALOG can fill the controls
    // before the user sees them.
    const DWORD style = shape.style & ~WS_VISIBLE;
    // The template describes the client area, while the window is created by its outer frame. A
    // client 300 wide with 3 pixels of frame on either side makes a window 306 wide, placed 3
    // further left.
    const RECT frame = FrameOf(style);
    // Relative to the owner's client area when there is an owner. ClientToScreen leaves it as it
    // is for an owner it does not know.
    POINT origin{area.left, area.top};
    if (owner != nullptr)
        ClientToScreen(owner, &origin);
    HWND window = CreateWindowWithKind(shape.dwExtendedStyle, kDialogClassName, title.c_str(), style,
                                       origin.x - frame.left, origin.y - frame.top,
                                       area.right - area.left + frame.left + frame.right,
                                       area.bottom - area.top + frame.top + frame.bottom, false,
                                       (style & WS_CAPTION) == WS_CAPTION);
    if (window == nullptr)
        return nullptr;
    if (WindowRecord* ownerRecord = Find(owner))
        SDL_SetWindowModalFor(reinterpret_cast<SDL_Window*>(window), ownerRecord->sdl);
    dialog->window = window;
    for (const DialogItemLayout& item : layout.items) {
        auto control = std::make_unique<Control>();
        const DLGITEMTEMPLATE& at = item.item;
        control->id = at.id;
        control->kind = item.classOrdinal;
        control->style = at.style;
        control->rect = MapRect(*dialog, RECT{at.x, at.y, at.x + at.cx, at.y + at.cy});
        control->text = item.title;
        dialog->controls.push_back(std::move(control));
    }
    Control* firstStop = nullptr;
    for (const auto& control : dialog->controls)
        if (firstStop == nullptr && (control->style & WS_TABSTOP))
            firstStop = control.get();
    {
        // The list takes ownership here, once the controls are complete. This has to come before
        // WM_INITDIALOG, because CallProcedure finds the procedure through the list.
        std::lock_guard<std::mutex> hold(DialogLock());
        Dialogs().push_back(dialog.release());
    }
    // SDL reports typed characters as text events while text input is on, and edit boxes live on
    // them.
    SDL_StartTextInput();
    // TRUE asks for the default focus, which goes to the first tab stop unless the procedure has
    // already set one. After FALSE the focus stays as the procedure left it. The dialog is looked
    // up again because the procedure may have destroyed it.
    if (CallProcedure(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(HandleOf(firstStop)), parameter) != FALSE)
        if (Dialog* made = FindDialog(window); made != nullptr && made->focus == nullptr)
            made->focus = firstStop;
    // Destroyed during WM_INITDIALOG: the caller gets null instead of a dead handle.
    if (FindDialog(window) == nullptr)
        return nullptr;
    if (shape.style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    return window;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Dialog* found = FindDialog(dialog);
    Control* control = found != nullptr ? ControlById(*found, id) : nullptr;
    return control != nullptr ? HandleOf(control) : nullptr;
}

BOOL SetWindowTextW(HWND window, PCWSTR text)
{
    // A dialog's handle changes the window title, and a control's handle changes the control's
    // text. A null text counts as empty in both cases.
    if (Dialog* dialog = FindDialog(window)) {
        const std::u16string units = TextOf(text);
        SDL_SetWindowTitle(reinterpret_cast<SDL_Window*>(dialog->window), HostUtf8FromWide(units.c_str()).c_str());
        return TRUE;
    }
    Control* control = nullptr;
    Dialog* dialog = FindControl(window, &control);
    if (dialog == nullptr)
        return FALSE;
    control->text = TextOf(text);
    // The old caret, anchor and scroll may lie past the end of the new text, so they go back to
    // the start. The edit limit is not applied here, as it restrains typing alone.
    Select(*control, 0);
    control->scroll = 0;
    control->dropLowSurrogate = false;
    Paint(*dialog);
    return TRUE;
}

BOOL SetDlgItemTextW(HWND dialog, int id, PCWSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowTextW(control, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* text, int count)
{
    if (text == nullptr || count <= 0)
        return 0;
    Dialog* found = FindDialog(dialog);
    const Control* control = found != nullptr ? ControlById(*found, id) : nullptr;
    // One place is kept for the terminator: a count of 5 takes at most 4 units. An unknown dialog
    // or control gives an empty string and 0.
    const size_t copied = control != nullptr ? std::min(control->text.size(), size_t(count) - 1) : 0;
    if (copied > 0)
        std::copy_n(control->text.begin(), copied, text);
    text[copied] = 0;
    return UINT(copied);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* found = FindDialog(dialog);
    Control* edit = found != nullptr ? ControlById(*found, id) : nullptr;
    if (edit == nullptr || !edit->IsEdit())
        return 0;
    switch (message) {
    case EM_SETSEL: {
        const size_t size = edit->text.size();
        const intptr_t first = intptr_t(wParam);
        // A negative start drops the selection and leaves the caret where it is.
        if (first < 0) {
            edit->anchor = edit->caret;
        } else {
            const intptr_t last = lParam;
            edit->anchor = std::min(size_t(first), size);
            // A negative end means the end of the text, so 0 and -1 select everything. Both ends
            // are clamped, and the caret goes to the second one.
            edit->caret = last < 0 ? size : std::min(size_t(last), size);
        }
        break;
    }
    case EM_LIMITTEXT:
        // Zero lifts the limit to the largest value. Text that is already longer is not cut, but
        // Type then accepts nothing until enough of it is removed or selected.
        edit->limit = wParam == 0 ? kLargestEditLimit : std::min(size_t(wParam), kLargestEditLimit);
        break;
    default:
        return 0;
    }
    ShowCaret(*found, *edit);
    Paint(*found);
    return 0;
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    Dialog* found = FindDialog(dialog);
    // The result depends on the dialog's font, so an unknown dialog fails and the rectangle stays
    // in dialog units.
    if (found == nullptr || rect == nullptr)
        return FALSE;
    *rect = MapRect(*found, *rect);
    return TRUE;
}

void SetDialogFontFolders(const std::vector<std::string>& folders) { DialogFont::SetFolders(folders); }
