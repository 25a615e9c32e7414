#pragma once
// The dialog subset of Win32 that the text entry calls, over an SDL window of its own.
//
// A dialog is made from an in-memory template (the binary layout of DLGTEMPLATE with DS_SETFONT: menu,
// class and title, the font's point size and name, then each item's DLGITEMTEMPLATE, DWORD-aligned, with
// its class, title and creation data). Push buttons, static labels and single-line edit boxes are known;
// other controls are refused. Dialog units map to pixels through the base units of the dialog's font, as
// the desktop maps them: x * average character width / 4, y * line height / 8.
//
// Text is drawn with FreeType from a font file of the distribution, found at the first dialog (the
// template's face name stands for any proportional sans face). Without a font file no dialog is made: the
// creation logs why and gives null.
//
// The dialog is modeless: its messages come through the thread's queue like any window's, and the owner's
// pump hands them over with IsDialogMessageA. The dialog window itself keeps the usual dialog keys: Enter
// runs the focused push button or else the default one (IDOK), Escape and the window's close box ask for
// IDCANCEL (WM_CLOSE first, for the dialog procedure), Tab moves the focus between the tab stops.
#include <string>
#include <vector>

#include "platform/win32/WinUser.h"

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};

struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18, "the template layouts");

// Predefined control classes, as the ordinal after 0xFFFF in an item's class.
constexpr WORD kDialogClassButton = 0x0080;
constexpr WORD kDialogClassEdit = 0x0081;
constexpr WORD kDialogClassStatic = 0x0082;

constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr WORD BN_CLICKED = 0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_WANTRETURN = 0x1000;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(uint32_t(low) | (uint32_t(high) << 16)); }

// Makes the dialog (hidden unless the template has WS_VISIBLE), owned by owner, and sends WM_INITDIALOG
// with parameter; null when the template holds what is not known here, or without video or a font.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM parameter);
// A control of the dialog by its id (a handle that the window calls below and SetFocus take), or null.
HWND GetDlgItem(HWND dialog, int id);
// The caption of a dialog, or the text of a control.
BOOL SetWindowTextW(HWND window, PCWSTR text);
BOOL SetDlgItemTextW(HWND dialog, int id, PCWSTR text);
// Copies at most count - 1 units and a terminating zero; the units copied.
UINT GetDlgItemTextW(HWND dialog, int id, WCHAR* text, int count);
// EM_SETSEL (first, last; last -1 for the end, first -1 for no selection) and EM_LIMITTEXT (units; 0 for
// the largest) on an edit box. Typing stops at the limit; text set with SetDlgItemTextW may exceed it.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog units to the dialog's client pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Writes an in-memory template: the dialog (DS_SETFONT is added), then its items in order, each of a
// predefined class, with a title and no creation data.
class DialogTemplateWriter {
public:
    DialogTemplateWriter(DWORD style, short cx, short cy, const char16_t* title, WORD pointSize, const char16_t* face);
    void AddItem(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classOrdinal, const char16_t* title);
    // DWORD-aligned; valid until the next AddItem or the writer's end.
    const DLGTEMPLATE* Template();

private:
    template <typename T>
    void Put(const T& value);
    void Text(const char16_t* text);

    std::vector<uint8_t> bytes;
    std::vector<uint32_t> aligned;
};

// The folders searched, depth first and in order, for the dialogs' font file; the defaults are the
// distribution's font folders. For tests.
void SetDialogFontFolders(const std::vector<std::string>& folders);
