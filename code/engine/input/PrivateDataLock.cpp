/*
 * Counts readers under one section and lets a writer keep the other while it waits for the count
 * to reach 0.
 */
#include "engine/input/PrivateDataLock.h"

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"

PrivateDataLock::PrivateDataLock() : noReaders(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

PrivateDataLock::~PrivateDataLock()
{
    WaitForSingleObject(noReaders, INFINITE);
    CloseHandle(noReaders);
}

PrivateDataLock& PrivateDataLock::Instance()
{
    static PrivateDataLock lock;
    return lock;
}

void PrivateDataLock::BeginRead()
{
    // Passing through the writer section makes a reader wait for a writer; leaving it right after
    // the count lets readers overlap.
    writerSection.Enter();
    counterSection.Enter();
    if (++readers == 1)
        ResetEvent(noReaders);
    counterSection.Leave();
    writerSection.Leave();
}

void PrivateDataLock::EndRead()
{
    counterSection.Enter();
    if (--readers == 0)
        SetEvent(noReaders);
    counterSection.Leave();
}

void PrivateDataLock::BeginWrite()
{
    writerSection.Enter();
    // A thread that is itself reading would wait here forever, so it must end its read first.
    WaitForSingleObject(noReaders, INFINITE);
}

void PrivateDataLock::EndWrite()
{
    writerSection.Leave();
}
