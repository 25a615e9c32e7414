#pragma once
// How the Windows-form paths of the engine reach the host's file system. The engine writes paths with
// '\' and may lead them with a drive letter; saves, settings and loose data files were named on a
// case-insensitive file system. So a path is translated ('\' becomes '/', a leading "X:" is dropped: the
// host has one root), and when the translated path does not exist it is looked up again component by
// component without regard to the case of ASCII letters. Components that still miss are kept as given,
// so a path that creates something creates it under the given name inside the folders that were found.
//
// Text is UTF-16 on the Windows side and UTF-8 on the host side; surrogate pairs are joined, a lone
// surrogate is carried through as its own 3-byte sequence so that host names round-trip.
#include <string>

#include "platform/win32/WinTypes.h"

std::string HostUtf8FromWide(const WCHAR* text);
std::string HostUtf8FromWide(const WCHAR* text, size_t count);
std::u16string WideFromHostUtf8(const std::string& text);

// Lower case of an ASCII letter, every other byte as it is: the case folding of the lookups.
inline char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// '\' to '/', drive prefix dropped; no lookup.
std::string TranslateWindowsPath(const WCHAR* path);
// The path as it stands when it exists, else the case-insensitive match of each missing component.
std::string ResolveHostPath(const std::string& hostPath);
// Both steps: what a system call of this layer hands to POSIX.
std::string HostPathFor(const WCHAR* path);
// A host path in Windows form: '/' becomes '\'.
std::u16string WindowsPathFromHost(const std::string& hostPath);

// Copies text (zero-terminated) into buffer of size units under the Win32 rules of the calls that fill
// a caller's buffer: when it fits, the units without the terminator are returned; when it does not, the
// size needed including the terminator is returned and nothing is written.
DWORD CopyToWideBuffer(const std::u16string& text, WCHAR* buffer, DWORD size);
