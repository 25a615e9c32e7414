#include "engine/app/CommandLoop.h"

#include <cstring>

#include "engine/core/Memory.h"
#include "platform/win32/Interlocked.h"
#include "platform/win32/Thread.h"

namespace {

std::atomic<LoopMessagePump> messagePump{nullptr};

constexpr uint32_t kRecordAlignment = 8;
constexpr uint32_t kHeaderBytes = sizeof(CommandRingRecord);
// The margin plus the worst rounding of two records; a ring this small or smaller takes no record.
constexpr uint32_t kSmallestUsableRing = CommandLoop::kProducerMargin + 2 * (kHeaderBytes + kRecordAlignment - 1);

// Offset of the record after one at offset whose payload holds payloadSize bytes; an offset with fewer
// than 8 bytes before the ring's end leaves no room for a header and becomes 0.
uint32_t NextRecordOffset(uint32_t offset, uint32_t payloadSize, uint32_t ringSize)
{
    uint32_t next = uint32_t((uint64_t(offset) + payloadSize + kHeaderBytes + kRecordAlignment - 1)
                             & ~uint64_t(kRecordAlignment - 1))
        % ringSize;
    return ringSize - next < kRecordAlignment ? 0 : next;
}

} // namespace

void SetLoopMessagePump(LoopMessagePump pump)
{
    messagePump.store(pump);
}

CommandLoop::CommandLoop(uint32_t size, bool withProducerLock, uint32_t idleWaitMs) : idleWait(idleWaitMs)
{
    ringSize = size & ~(kRecordAlignment - 1);
    if (ringSize != 0) {
        buffer = static_cast<uint8_t*>(AlignedAlloc(ringSize, 16));
        if (buffer == nullptr)
            OutOfMemory(ringSize);
        // Every page of the ring is touched here, once: the first lap would otherwise fault them in a few at
        // a time, a cost in the frames that meet them and a resident size that grows for as long as that
        // lap lasts (minutes, for the render ring at a frame's few kilobytes).
        memset(buffer, 0, ringSize);
    }
    if (withProducerLock)
        producerLock = new CriticalSection();
    wake.Create();
    sync.Create();
}

CommandLoop::~CommandLoop()
{
    delete producerLock;
    delete stepSemaphore;
    sync.Close();
    wake.Close();
    AlignedFree(buffer);
    thread.Close();
}

uint32_t CommandLoop::MaxPayloadSize() const
{
    // Worst case: a skipped tail of nearly a whole record (payload + 15 bytes) plus the record itself
    // must stay below the ring size less the margin.
    return ringSize > kSmallestUsableRing ? (ringSize - kSmallestUsableRing) / 2 : 0;
}

void* CommandLoop::Reserve(uint32_t type, uint32_t size)
{
    if (ringSize <= kSmallestUsableRing || size > MaxPayloadSize())
        return nullptr;
    if (producerLock)
        producerLock->Enter();

    uint32_t write = writeOffset.load(std::memory_order_relaxed);
    uint32_t tail = ringSize - write;
    // A record that has to wrap skips the tail: those bytes stay in use until the consumer passes them.
    uint32_t skipped = tail < size + kHeaderBytes ? tail : 0;
    for (bool woken = false;;) {
        uint32_t read = readOffset.load();
        uint32_t used = write >= read ? write - read : write + ringSize - read;
        if (uint64_t(used) + skipped + size + kProducerMargin < ringSize)
            break;
        if (!woken) {
            wake.Release();
            woken = true;
        }
        Sleep(kFullRingSleepMs);
    }

    if (skipped != 0) {
        if (tail >= kHeaderBytes) {
            auto* filler = reinterpret_cast<CommandRingRecord*>(buffer + write);
            filler->type = fillerType;
            filler->payloadSize = tail - kHeaderBytes;
        }
        write = 0;
        writeOffset.store(write);
    }

    producerRecord = reinterpret_cast<CommandRingRecord*>(buffer + write);
    producerRecord->type = type;
    producerCursor = producerRecord->Payload();
    bytesWritten = 0;
    bytesRemaining = size;
    return producerCursor;
}

bool CommandLoop::Write(const void* bytes, uint32_t size)
{
    if (producerRecord == nullptr || size > bytesRemaining)
        return false;
    memcpy(producerCursor, bytes, size);
    return Advance(size);
}

bool CommandLoop::Advance(uint32_t size)
{
    if (producerRecord == nullptr || size > bytesRemaining)
        return false;
    producerCursor += size;
    bytesWritten += size;
    bytesRemaining -= size;
    return true;
}

void CommandLoop::Commit()
{
    if (producerRecord == nullptr)
        return;
    producerRecord->payloadSize = bytesWritten;
    uint32_t offset = uint32_t(reinterpret_cast<uint8_t*>(producerRecord) - buffer);
    uint32_t next = NextRecordOffset(offset, bytesWritten, ringSize);
    producerRecord = nullptr;
    producerCursor = nullptr;
    bytesWritten = 0;
    bytesRemaining = 0;
    writeOffset.store(next);

    if (wakeOnCommit)
        wake.Release();
    if (producerLock)
        producerLock->Leave();
    if (stepSemaphore)
        stepSemaphore->Release();
}

void CommandLoop::DispatchRecord()
{
    consumerRecord = reinterpret_cast<CommandRingRecord*>(buffer + readOffset.load(std::memory_order_relaxed));
    consumerCursor = consumerRecord->Payload();
    consumerRemaining = consumerRecord->payloadSize;
    uint32_t type = consumerRecord->type;
    DispatchByType(consumerRecord);
    if (type != kRecordSkip && type != kRecordStop && stepSemaphore)
        stepSemaphore->Wait();
    AdvanceRead();
}

void CommandLoop::DispatchByType(CommandRingRecord* record)
{
    switch (record->type) {
    case kRecordSkip:
        break;
    case kRecordAttach:
        AttachToCurrentThread();
        break;
    case kRecordStop: {
        OnStop();
        Semaphore* stopper;
        memcpy(&stopper, record->Payload(), sizeof(stopper));
        stopRecord.store(stopper);
        break;
    }
    case kRecordIdleWait:
        memcpy(&idleWait, record->Payload(), sizeof(idleWait));
        break;
    case kRecordSync:
        sync.Release();
        break;
    case kRecordCall: {
        auto* callable = reinterpret_cast<LoopCallableBase*>(record->Payload());
        uint32_t size = callable->Invoke();
        callable->~LoopCallableBase();
        consumerCursor += size;
        break;
    }
    default:
        HandleRecord(record);
        break;
    }
}

void CommandLoop::AdvanceRead()
{
    uint32_t offset = uint32_t(reinterpret_cast<uint8_t*>(consumerRecord) - buffer);
    uint32_t next = NextRecordOffset(offset, consumerRecord->payloadSize, ringSize);
    consumerRecord = nullptr;
    consumerCursor = nullptr;
    consumerRemaining = 0;
    readOffset.store(next);
}

int32_t CommandLoop::PauseCount() const
{
    return __atomic_load_n(&pauseCount, __ATOMIC_SEQ_CST);
}

void CommandLoop::Update()
{
    if (inlineCalls)
        return;
    if (PauseCount() > 0) {
        wake.Release();
        Sleep(kPausedSleepMs);
        return;
    }
    if (!RecordAvailable()) {
        CountPass(true);
        return;
    }
    CountPass(false);
    do
        DispatchRecord();
    while (RecordAvailable());
}

void CommandLoop::Run()
{
    while (stopRecord.load() == nullptr) {
        if (idleWait != 0)
            wake.Wait(idleWait);
        if (LoopMessagePump pump = messagePump.load())
            pump();
        Update();
    }
    stopRecord.load()->Release();
}

bool CommandLoop::PostEmpty(uint32_t type)
{
    if (Reserve(type, 0) == nullptr)
        return false;
    Commit();
    return true;
}

void CommandLoop::Start(bool wait)
{
    PostEmpty(kRecordAttach);
    if (wait && PostEmpty(kRecordSync))
        sync.Wait();
}

void CommandLoop::Stop(uint32_t count)
{
    Semaphore stopper;
    stopper.Create();
    Semaphore* address = &stopper;
    bool posted = Reserve(kRecordStop, sizeof(address)) != nullptr;
    if (posted) {
        Write(&address, sizeof(address));
        Commit();
    }
    stopping.store(1);
    for (uint32_t i = 0; posted && i < count; ++i)
        stopper.Wait();
    stopper.Close();
}

void CommandLoop::AttachToCurrentThread()
{
    thread.AttachToCurrentThread();
}

void CommandLoop::PostCall(void* context, LoopCallable::Function function)
{
    if (inlineCalls) {
        function(context);
        return;
    }
    PostCallable<LoopCallable>(context, function);
}

CallCallable12::CallCallable12(void* target, Function function, const void* bytes)
    : target(target), function(function)
{
    memcpy(record, bytes, sizeof(record));
}

uint32_t CommandLoop::PostCall12(void* target, CallCallable12::Function function, const void* record)
{
    if (IsOnLoopThread()) {
        uint32_t copy[3];
        memcpy(copy, record, sizeof(copy));
        return function(target, copy);
    }
    PostCallableRecord<CallCallable12>(kRecordCall, target, function, record);
    return 0;
}

void CommandLoop::SetIdleWait(uint32_t milliseconds)
{
    if (Reserve(kRecordIdleWait, sizeof(milliseconds)) == nullptr)
        return;
    Write(&milliseconds, sizeof(milliseconds));
    Commit();
}

void CommandLoop::Synchronise()
{
    if (PostEmpty(kRecordSync))
        sync.Wait();
}

void CommandLoop::PauseUpdates()
{
    InterlockedIncrement(&pauseCount);
}

void CommandLoop::ResumeUpdates()
{
    InterlockedDecrement(&pauseCount);
}

bool CommandLoop::IsOnLoopThread() const
{
    return thread.IsCurrentThread();
}
