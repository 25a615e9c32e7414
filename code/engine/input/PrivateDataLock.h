#pragma once
// The reader/writer lock that every private-data store of the process shares. Readers overlap; a writer
// excludes readers and other writers; a waiting writer holds the writer section, so new readers queue
// behind it. Both sections are re-entrant, so a thread that already writes may read or write again (a
// Release under the lock may destroy an object whose own store then clears itself).
#include "engine/core/CriticalSection.h"
#include "platform/win32/WinTypes.h"

class PrivateDataLock {
public:
    // The event starts signalled: no reader is active.
    PrivateDataLock();
    // Waits until no reader is active.
    ~PrivateDataLock();
    PrivateDataLock(const PrivateDataLock&) = delete;
    PrivateDataLock& operator=(const PrivateDataLock&) = delete;

    // The process-wide lock, created on first use.
    static PrivateDataLock& Instance();

    void BeginRead();
    void EndRead();
    void BeginWrite();
    void EndWrite();

    int32_t ActiveReaders() const { return readers; }

private:
    CriticalSection writerSection;
    CriticalSection counterSection;
    int32_t readers = 0;
    // Manual-reset, signalled while no reader is active.
    HANDLE noReaders;
};

class PrivateDataReadHold {
public:
    explicit PrivateDataReadHold(PrivateDataLock& lock) : lock(lock) { lock.BeginRead(); }
    ~PrivateDataReadHold() { lock.EndRead(); }
    PrivateDataReadHold(const PrivateDataReadHold&) = delete;
    PrivateDataReadHold& operator=(const PrivateDataReadHold&) = delete;

private:
    PrivateDataLock& lock;
};

class PrivateDataWriteHold {
public:
    explicit PrivateDataWriteHold(PrivateDataLock& lock) : lock(lock) { lock.BeginWrite(); }
    ~PrivateDataWriteHold() { lock.EndWrite(); }
    PrivateDataWriteHold(const PrivateDataWriteHold&) = delete;
    PrivateDataWriteHold& operator=(const PrivateDataWriteHold&) = delete;

private:
    PrivateDataLock& lock;
};
