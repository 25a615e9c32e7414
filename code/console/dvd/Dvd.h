#pragma once
// The console's disc interface over the engine's file system: a disc path is a path in the mounts, opened
// for reading. Asynchronous reads and cancellations run on the resource loop ("ZQ ResourceLoop") in ring
// order, and their callbacks are called there; with the loop's inline flag set they run at once on the
// calling thread. Without a resource loop they also run at once.
#include <cstdint>

#include "console/dvd/DvdFileInfo.h"

// Entry number of path, handing out a new one when it names an existing file; -1 when it does not.
int32_t DVDConvertPathToEntrynum(const char* path);
// Opens the path remembered for entry number through DVDOpen; false for a number never handed out.
bool DvdFastOpen(int32_t entry, DvdFileInfo* info);
// Opens path for reading. On success the record is reset (dropping a file it held) and holds the file;
// on failure it is left unchanged.
bool DVDOpen(const char* path, DvdFileInfo* info);
// Reads length bytes at offset into buffer at once; bytes past the end of the file become zeros. Gives
// the count read (-1 for a record without a file, or a file that fails outright, with the buffer zeroed)
// and clears the busy flag.
int32_t DvdRead(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset);
// Sets the busy flag and posts the read; the callback (may be null) gets the count read after the busy
// flag is cleared. Gives 1.
int32_t DvdReadAsync(DvdFileInfo* info, void* buffer, int32_t length, int32_t offset, DvdCallback callback);
// Delivers callback(-3, info) on the loop, after any read posted before it; it does not stop that read.
// Gives 1; with a null callback nothing is posted.
int32_t DvdPostCancel(DvdFileInfo* info, DvdCallback callback);
// Waits (1 ms sleeps) while a posted read is outstanding, then drops the file. Gives 1.
int32_t DvdFileRelease(DvdFileInfo* info);
