#include "platform/win32/Accessibility.h"

#include <cstring>
#include <mutex>

#include "platform/win32/LastError.h"

namespace {

std::mutex settingsLock;
STICKYKEYS sticky{sizeof(STICKYKEYS), SKF_AVAILABLE | SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY};
TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), TKF_AVAILABLE | TKF_HOTKEYACTIVE | TKF_CONFIRMHOTKEY};
FILTERKEYS filter{sizeof(FILTERKEYS), FKF_AVAILABLE | FKF_HOTKEYACTIVE | FKF_CONFIRMHOTKEY, 0, 0, 0, 0};

template <typename T>
BOOL Exchange(T& setting, UINT uiParam, void* param, bool write)
{
    if (param == nullptr || uiParam != sizeof(T) || static_cast<T*>(param)->cbSize != sizeof(T)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard hold(settingsLock);
    if (write)
        std::memcpy(&setting, param, sizeof(T));
    else
        std::memcpy(param, &setting, sizeof(T));
    return TRUE;
}

} // namespace

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* param, UINT)
{
    switch (action) {
    case SPI_GETSTICKYKEYS:
        return Exchange(sticky, uiParam, param, false);
    case SPI_SETSTICKYKEYS:
        return Exchange(sticky, uiParam, param, true);
    case SPI_GETTOGGLEKEYS:
        return Exchange(toggle, uiParam, param, false);
    case SPI_SETTOGGLEKEYS:
        return Exchange(toggle, uiParam, param, true);
    case SPI_GETFILTERKEYS:
        return Exchange(filter, uiParam, param, false);
    case SPI_SETFILTERKEYS:
        return Exchange(filter, uiParam, param, true);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
