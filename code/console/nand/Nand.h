#pragma once
// The console's flash storage over the current user's save-file cache. Every call accepts its request
// at once (result 0) and completes through the callback on the resource loop's thread, in the order the
// requests were posted; with the loop's inline flag set, the operation and its callback run before the
// call returns. Reads and writes touch only the cached copy; closing and moving write changed files out
// to the saves folder. Paths are relative to the saves folder, with either separator, in any letter case.
#include <cstdint>

class MemoryStream;

constexpr int32_t NAND_RESULT_OK = 0;
// A close or move whose write-out did not reach the saves folder: the save menu shows its damaged-storage
// message and offers a new file or going on without one, rather than a save that never happened.
constexpr int32_t NAND_RESULT_WRITE_FAILED = -5;
constexpr int32_t NAND_RESULT_NOEXISTS = -12;

constexpr uint8_t NAND_ACCESS_READ = 1;
constexpr uint8_t NAND_ACCESS_WRITE = 2;
constexpr uint8_t NAND_ACCESS_RW = 3;

// The console's file record; the caller owns it and keeps it alive while an operation on it is pending.
// file is the cached stream while open (the cache owns it), null while closed.
struct NANDFileInfo {
    MemoryStream* file;
};

// result: 0, -12 (open of a file the cache does not hold), -5 (a close or move whose write-out failed), or
// the bytes read or written.
using NANDAsyncCallback = void (*)(int32_t result, void* user);

// Takes the platform services' current save state as the storage's cache (releasing one held before).
// 0 on success; -1 when there is no locator, save-state manager or current save state, and every later
// operation then completes with -1.
int32_t NandInit();
// Drops the cache; the process end does the same.
void NandShutdown();

// Empties the file (creating it when missing). Permissions and attributes have no effect.
int32_t NandCreateAsync(const char* path, uint8_t permissions, uint8_t attributes, NANDAsyncCallback callback,
                        void* user);
// Access 1 reads, any other value writes. Never creates a file; a missing one completes with -12 and
// leaves info as it was.
int32_t NandOpenAsync(const char* path, NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback, void* user);
// Up to length bytes from the file's position; the count read (0 at the end).
int32_t NandReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback callback, void* user);
// The bytes at the file's position, the copy growing as needed; the count written.
int32_t NandWriteAsync(NANDFileInfo* info, const void* data, uint32_t length, NANDAsyncCallback callback,
                       void* user);
// Closes info and writes every changed file out; -5 when a file could not be written (info is closed all
// the same, and the file is written again at the next close).
int32_t NandCloseAsync(NANDFileInfo* info, NANDAsyncCallback callback, void* user);
// Free-space check for blocks (16 KB units) and entries: the host has no quota, so the answer word
// receives 0 (room enough) and the callback 0.
int32_t NandCheckAsync(uint32_t blocks, uint32_t entries, uint32_t* answer, NANDAsyncCallback callback, void* user);
// Moves the file into directory (keeping its name) and writes the cache out. A source the cache does not
// hold completes with -12 and changes nothing; a write-out that fails completes with -5.
int32_t NandMoveAsync(const char* path, const char* directory, NANDAsyncCallback callback, void* user);
