#include "engine/app/TextEntryDialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/app/AppWindow.h"
#include "platform/win32/Dialog.h"

namespace {

using namespace textentry;

const DLGTEMPLATE* Template()
{
    static DialogTemplateWriter writer = [] {
        DialogTemplateWriter w(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS,
                               kWidthUnits, kHeightUnits, u"Enter text", 8, u"MS Sans Serif");
        const DWORD item = WS_CHILD | WS_VISIBLE;
        w.AddItem(item | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 199, 67, 50, 14, kOkId, kDialogClassButton, u"OK");
        w.AddItem(item | BS_PUSHBUTTON | WS_TABSTOP, 48, 67, 50, 14, kCancelId, kDialogClassButton, u"Cancel");
        w.AddItem(item | SS_LEFTNOWORDWRAP, 7, 7, 276, 8, kPromptId, kDialogClassStatic, u"");
        w.AddItem(item | ES_AUTOHSCROLL | ES_WANTRETURN, 7, 17, 284, 47, kTextId, kDialogClassEdit, u"");
        return w;
    }();
    static const DLGTEMPLATE* built = writer.Template();
    return built;
}

// The application window that owns the entry's dialogs, or null.
AppWindow* OwnerWindow(const OSKDialogInterface* entry)
{
    auto* window = dynamic_cast<AppWindow*>(MainLoop::Instance());
    return window != nullptr && window->GetWindowHandle() == entry->OwnerWindow() ? window : nullptr;
}

// The request's text as the window calls take it: zero-terminated units.
std::vector<WCHAR> Units(const WideString& text)
{
    std::vector<WCHAR> units(text.Length() + 1, 0);
    if (text.Length() > 0)
        std::copy_n(text.CStr(), text.Length(), units.begin());
    return units;
}

// Destroys a dialog the interface has let go of, without a word to its procedure, and takes it from the
// window.
void DestroyDialog(const OSKDialogInterface* entry, HWND dialog)
{
    SetWindowLongA(dialog, GWL_USERDATA, 0);
    DestroyWindow(dialog);
    if (AppWindow* window = OwnerWindow(entry); window != nullptr && window->ActiveDialog() == dialog)
        window->SetActiveDialog(nullptr);
}

// Forgets the open dialog, tells the closed listeners (result, text) and destroys it. The interface lets
// go of the dialog before the listeners run, so that a close request from one of them finds none.
void Finish(OSKDialogInterface* entry, int32_t result)
{
    const HWND dialog = entry->Dialog();
    if (dialog == nullptr)
        return;
    std::vector<WCHAR> buffer(kMaxUnits + 1);
    const UINT count = GetDlgItemTextW(dialog, kTextId, buffer.data(), int(buffer.size()));
    const WideString text(buffer.data(), count);
    entry->SetDialog(nullptr);
    entry->NotifyClosed(result, text);
    DestroyDialog(entry, dialog);
}

INT_PTR DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongA(dialog, GWL_USERDATA, lParam);
        return TRUE;
    }
    auto* entry = reinterpret_cast<OSKDialogInterface*>(GetWindowLongA(dialog, GWL_USERDATA));
    if (entry == nullptr)
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            Finish(entry, LOWORD(wParam) == IDOK ? OSKInterface::Accepted : OSKInterface::Cancelled);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        Finish(entry, OSKInterface::Cancelled);
        return TRUE;
    default:
        return FALSE;
    }
}

void Show(OSKDialogInterface* entry, const OSKRequest& request)
{
    const HWND dialog =
        CreateDialogIndirectParamW(nullptr, Template(), entry->OwnerWindow(), DialogProcedure, LPARAM(entry));
    if (dialog == nullptr) {
        fprintf(stderr, "Enter text: the dialog could not be made; the entry is cancelled\n");
        entry->NotifyClosed(OSKInterface::Cancelled, request.initialText);
        return;
    }
    entry->SetDialog(dialog);
    if (AppWindow* window = OwnerWindow(entry))
        window->SetActiveDialog(dialog);
    SetWindowTextW(dialog, Units(request.title).data());
    SetDlgItemTextW(dialog, kPromptId, Units(request.prompt).data());
    SetDlgItemTextW(dialog, kTextId, Units(request.initialText).data());
    // Typing stops where reading the text back would cut it.
    SendDlgItemMessageW(dialog, kTextId, EM_LIMITTEXT, kMaxUnits, 0);
    SetFocus(GetDlgItem(dialog, kTextId));
    SendDlgItemMessageW(dialog, kTextId, EM_SETSEL, 0, -1);
    SetWindowPos(dialog, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - kWidthUnits) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - kHeightUnits) / 2, 0, 0, SWP_NOSIZE);
    UpdateWindow(dialog);
    ShowWindow(dialog, SW_SHOW);
    entry->NotifyShown();
}

void Close(OSKDialogInterface* entry)
{
    if (entry->Dialog() != nullptr)
        SendMessageA(entry->Dialog(), WM_CLOSE, 0, 0);
}

// The interface goes away with its dialog open: the dialog goes too, and nobody is told.
void Discard(OSKDialogInterface* entry)
{
    const HWND dialog = entry->Dialog();
    entry->SetDialog(nullptr);
    DestroyDialog(entry, dialog);
}

const TextEntryDialog kDialog{Show, Close, Discard};

} // namespace

const TextEntryDialog* AppTextEntryDialog() { return &kDialog; }
