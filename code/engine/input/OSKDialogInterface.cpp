/*
 * Forwards text entry requests to one process-wide table of dialog functions, whose entries may
 * each be null. A non-null dialog handle marks an open dialog, and Close and the destructor do
 * nothing without one.
 */
#include "engine/input/OSKDialogInterface.h"

namespace {

const TextEntryDialog* installedDialog = nullptr;

} // namespace

const TextEntryDialog* SetTextEntryDialog(const TextEntryDialog* dialog)
{
    const TextEntryDialog* previous = installedDialog;
    // Only the pointer is kept, so the table must outlive its installation.
    installedDialog = dialog;
    return previous;
}

OSKDialogInterface::~OSKDialogInterface()
{
    if (dialog != nullptr && installedDialog != nullptr && installedDialog->discard != nullptr)
        installedDialog->discard(this);
}

void OSKDialogInterface::Show(const OSKRequest& request)
{
    if (installedDialog != nullptr && installedDialog->show != nullptr) {
        installedDialog->show(this, request);
        return;
    }
    NotifyClosed(Cancelled, request.initialText);
}

void OSKDialogInterface::Close()
{
    if (dialog != nullptr && installedDialog != nullptr && installedDialog->close != nullptr)
        installedDialog->close(this);
}
