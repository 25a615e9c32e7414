/*
 * Picks the data folder from the environment, trims it, converts it to UTF-16 Windows form and
 * hands it out in a malloc buffer, which CoTaskMemFree gives back.
 */
#include "platform/win32/KnownFolder.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/HostPath.h"

// The XDG base-directory rule: a relative or empty $XDG_DATA_HOME is ignored.
std::string UserDataFolder()
{
    const char* data = getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return data;
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return std::string();
    std::string folder = home;
    // HOME as "/home/u" or "/home/u/" gives "/home/u/.local/share" either way.
    if (folder.back() != '/')
        folder += '/';
    return folder + ".local/share";
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD, HANDLE, PWSTR* ppszPath)
{
    if (ppszPath == nullptr)
        return E_INVALIDARG;
    *ppszPath = nullptr;
    if (!(rfid == FOLDERID_SavedGames))
        return E_INVALIDARG;
    std::string folder = UserDataFolder();
    if (folder.empty())
        return E_FAIL;
    // UserDataFolder returns $XDG_DATA_HOME as set, so "/data//" is cut to "/data" here; the size
    // test keeps a lone "/" from becoming empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::u16string wide = WindowsPathFromHost(folder);
    // The extra unit holds the terminator, which the memcpy takes along from c_str().
    auto* out = static_cast<WCHAR*>(malloc((wide.size() + 1) * sizeof(WCHAR)));
    if (out == nullptr)
        return E_OUTOFMEMORY;
    memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    *ppszPath = out;
    return S_OK;
}

void CoTaskMemFree(LPVOID pv)
{
    free(pv);
}
