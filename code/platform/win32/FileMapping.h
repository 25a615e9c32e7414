#pragma once
// Win32 file mapping over mmap. A mapping object fixes a size (growing a writable file to it); views
// start at multiples of the allocation granularity (SystemInfo.h) and are shared with the file.
#include "platform/win32/FileApi.h"

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;

// Size 0 (both words) means the file's size; an empty file then cannot be mapped (ERROR_FILE_INVALID).
// A size beyond the end grows the file with PAGE_READWRITE and fails with PAGE_READONLY. Returns null
// on failure.
HANDLE CreateFileMappingW(HANDLE file, void* securityAttributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, const WCHAR* name);
// bytes 0 maps to the end of the mapping. Null on failure: an offset that is not a multiple of the
// granularity (ERROR_MAPPED_ALIGNMENT), a range past the mapping, or write access to a read-only mapping.
void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
// base is the address MapViewOfFile gave.
BOOL UnmapViewOfFile(const void* base);
// bytes 0 flushes to the end of the view that holds address.
BOOL FlushViewOfFile(const void* address, size_t bytes);
