#pragma once
// The shell's known-folder lookup, for the one folder the engine asks for: the user's Saved Games
// folder. Here it is the user's data folder: $XDG_DATA_HOME when that is an absolute path, else
// $HOME/.local/share. The path is handed back in Windows form (UTF-16, '\' separators) in a buffer the
// caller frees with CoTaskMemFree.
#include <string>

#include "platform/d3d11/Unknown.h"

using KNOWNFOLDERID = GUID;
using REFKNOWNFOLDERID = const KNOWNFOLDERID&;
using PWSTR = WCHAR*;

inline constexpr KNOWNFOLDERID FOLDERID_SavedGames = {
    0x4C5C32FF, 0xBB9D, 0x43B0, {0xB5, 0xB4, 0x2D, 0x72, 0xE5, 0x4E, 0xAA, 0xA4}};

// S_OK and *path set on success. Another folder id gives E_INVALIDARG, a data folder that cannot be
// determined gives E_FAIL; *path is null on failure (and still must not be freed twice).
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID rfid, DWORD dwFlags, HANDLE hToken, PWSTR* ppszPath);

// The same folder as a host path; empty when it cannot be determined.
std::string UserDataFolder();

// Frees a buffer handed out by the calls of this layer; null is allowed.
void CoTaskMemFree(LPVOID pv);
