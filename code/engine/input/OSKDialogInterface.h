#pragma once
// The text entry that the keyboard and the mouse carry: a dialog owned by the application window. The
// dialog itself belongs to the application frame, which installs it with SetTextEntryDialog; until then
// a request is answered at once as cancelled with its initial text, so a caller waiting for the entry to
// close is never left waiting.
#include "engine/input/OSKInterface.h"
#include "platform/win32/WinUser.h"

class OSKDialogInterface;

struct TextEntryDialog {
    // Opens the dialog for the interface (storing it with SetDialog) and tells the shown listeners.
    void (*show)(OSKDialogInterface* entry, const OSKRequest& request);
    // Asks the open dialog to close; it tells the closed listeners as it goes.
    void (*close)(OSKDialogInterface* entry);
    // The interface goes away with its dialog open: the dialog is destroyed without telling anyone.
    void (*discard)(OSKDialogInterface* entry);
};

// Null removes the dialog. Returns the previous one.
const TextEntryDialog* SetTextEntryDialog(const TextEntryDialog* dialog);

class OSKDialogInterface : public OSKInterface {
public:
    OSKDialogInterface(InputDevice* owner, HWND ownerWindow) : OSKInterface(owner), ownerWindow(ownerWindow) {}
    ~OSKDialogInterface() override;

    void Show(const OSKRequest& request) override;
    void Close() override;

    HWND OwnerWindow() const { return ownerWindow; }
    HWND Dialog() const { return dialog; }
    void SetDialog(HWND window) { dialog = window; }

private:
    HWND ownerWindow;
    HWND dialog = nullptr;
};
