#pragma once
// The game library's file object over the emulated disc: open by path, read asynchronously (optionally in
// chunks, one chunk per game tick), poll, close. Every object sits in one global list from construction
// to destruction, so the tick can advance chunked reads and a debug list can show the reads in flight.
//
// Lengths are rounded up to multiples of 32 bytes; the destination must have room for the rounded size,
// and bytes past the end of the file read as zeros. Completions run on the resource loop's thread and
// write the last status, the result and the state; callers poll the state. A read ends, failed or not, with
// the file open and idle: a failed one leaves the result -1 and the buffer zeroed, so every caller that waits
// for a read asks ReadFailed before it takes the bytes. The first failed read of a path in a run names the
// file in the log, as the disc names a file it cannot find; later failures of that path are not named again,
// so a loader that tries the file again each tick says it once.
#include <atomic>
#include <cstdint>

#include "console/dvd/DvdFileInfo.h"

enum GcFileState : uint32_t {
    kGcFileClosed = 0,
    kGcFileOpen = 1,    // open and idle
    kGcFileReading = 2, // a read is posted
};

// Prints one line of debug text at (column, row). The game library's debug text installs it; without
// one, the busy list prints nothing.
using GcDebugPrinter = void (*)(int32_t column, int32_t row, const char* text);

class GcFile {
public:
    static constexpr uint32_t kAlignment = 32;
    static constexpr uint32_t kPathChars = 63;

    GcFile();
    ~GcFile();
    GcFile(const GcFile&) = delete;
    GcFile& operator=(const GcFile&) = delete;

    // The deleting form: destroys, then frees.
    void DeleteThis() { delete this; }

    // False unless closed. Keeps the first 63 characters of the path, then opens it; the path stays
    // stored after a failed open. A file just opened has no read behind it: its result is 0.
    bool Open(const char* path);
    bool IsOpen() const { return State() != kGcFileClosed; }
    // 0 when closed, else the file's length rounded up to 32.
    uint32_t GetAlignedLength() const;
    static bool Exists(const char* path);

    // Size < 0: the whole file; chunkSize < 0 (or 0, or not below the rounded size): one read. Gives the
    // buffer, or null when not open and idle, when L is 0 or offset + S passes L (L, S the rounded file
    // length and size). A chunked read starts its first chunk at the next Update.
    void* ReadAsync(void* buffer, int32_t offset, int32_t size, int32_t chunkSize);
    // Reads from offset 0 at once. Null when not open and idle, when the rounded size passes the rounded
    // length, when the file is empty, or when the read fails.
    void* ReadSync(void* buffer, int32_t size);
    // False when closed; while reading, posts a cancellation that returns the file to open and idle.
    bool Cancel();
    // False when closed. Otherwise cancels a read in flight, waits until the read and every delivery
    // posted for this file have run, drops the file; closed.
    bool Close();

    // One step of the chunked-read state machine; UpdateAll runs it on every file, once per game tick.
    void Update();
    static void UpdateAll();

    // One line "%-12s  %-4dKB" (path, total KB) per file in flight, at (x, y + row).
    static void DrawBusyList(int32_t x, int32_t y);
    void DrawBusyLine(int32_t x, int32_t y) const;
    static void SetDebugPrinter(GcDebugPrinter printer);

    uint32_t State() const { return state.load(std::memory_order_acquire); }
    bool IsChunked() const { return chunked; }
    int32_t Result() const { return result.load(std::memory_order_acquire); }
    // The last read has ended and failed: the file is open and idle with -1 as the result, and what the
    // buffer holds is zeros, never the file's bytes.
    bool ReadFailed() const { return State() == kGcFileOpen && Result() == kDvdResultFailed; }
    // Whether every read and cancellation posted on this file has run its completion: the file's state and
    // result are then final. The disc's busy flag clears before the completion runs, so it says less.
    bool ReadsDelivered() const { return deliveries.load(std::memory_order_acquire) == 0; }
    uint32_t LastStatus() const { return lastStatus.load(std::memory_order_relaxed); }
    uint32_t Total() const { return total; }
    int32_t ChunkIndex() const { return chunkIndex; }
    uint32_t ChunkCount() const { return chunkCount; }
    const char* Path() const { return path; }
    DvdFileInfo& Info() { return info; }
    // The newest file of the global list, then Next() towards the oldest.
    static GcFile* First();
    GcFile* Next() const { return next; }

private:
    static void OnReadDone(int32_t result, DvdFileInfo* info);
    static void OnCancelled(int32_t result, DvdFileInfo* info);
    // Posts a read of length bytes at offset into destination; counts the delivery.
    void PostRead(void* destination, int32_t length, int32_t offset);
    void PostCancel();
    // Sleeps until every posted read and cancellation of this file has been delivered.
    void WaitForDeliveries() const;
    bool IsInFlight() const;

    DvdFileInfo info;
    std::atomic<uint32_t> lastStatus{0};
    std::atomic<int32_t> result{0};
    std::atomic<uint32_t> state{kGcFileClosed};
    bool chunked = false;
    uint32_t total = 0;
    uint32_t chunkSize = 0;
    int32_t fileOffset = 0;
    uint8_t* buffer = nullptr;
    int32_t chunkIndex = 0;
    uint32_t chunkCount = 0;
    GcFile* previous = nullptr;
    GcFile* next = nullptr;
    char path[kPathChars + 1] = {};
    // Reads and cancellations posted to the loop and not yet delivered. A delivery's last store is its
    // decrement, so once this is 0 the loop no longer reaches the object.
    std::atomic<int32_t> deliveries{0};
};
