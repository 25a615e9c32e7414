#pragma once
// A thread-bound loop that owns one command ring. Producers on any thread reserve a record, write its
// payload in place and commit it; the loop's thread takes the records out in order and carries them out.
// The base carries out its own record types (skip, attach, stop, idle wait, synchronise, call); every
// other type goes to the loop kind's HandleRecord.
//
// Ring records are {u32 type, u32 payload size, payload}, 8-byte aligned; the next record starts at the
// next multiple of 8 after the payload. A record that does not fit before the ring's end leaves a skip
// record over the tail (when at least 8 bytes remain) and starts at offset 0.
//
// Producers and the consumer share only the write and read offsets: each side stores its own after a full
// memory barrier, record contents before the offset that publishes them. Producers on several threads need
// the producer lock; a loop without one takes records from one producer thread only.
#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/app/LoopCallable.h"
#include "engine/app/Semaphore.h"
#include "engine/app/ThreadHandle.h"
#include "engine/core/CriticalSection.h"
#include "engine/core/RefCounted.h"

enum CommandRecordType : uint32_t {
    kRecordSkip = 0,
    kRecordAttach = 1,
    kRecordStop = 2,    // payload: the stopper's Semaphore*
    kRecordIdleWait = 3, // payload: u32 milliseconds
    kRecordSync = 4,
    kRecordCall = 5, // payload: a callable in place
    kRecordWork = 6, // worker pools: a callable run outside the pool's lock
};

struct CommandRingRecord {
    uint32_t type;
    uint32_t payloadSize; // as written by the producer
    uint8_t* Payload() { return reinterpret_cast<uint8_t*>(this + 1); }
};

static_assert(sizeof(CommandRingRecord) == 8);

// Takes the calling thread's pending window messages (peek with removal, translate, dispatch). The window
// layer installs it; until then a loop's pass has no messages to take.
using LoopMessagePump = void (*)();
void SetLoopMessagePump(LoopMessagePump pump);

class CommandLoop : public RefCounted {
public:
    // Free bytes a producer always leaves in the ring.
    static constexpr uint32_t kProducerMargin = 512;
    static constexpr uint32_t kFullRingSleepMs = 10;
    static constexpr uint32_t kPausedSleepMs = 10;
    // Idle waits: 0 polls, kWaitWithoutLimit sleeps until woken.
    static constexpr uint32_t kWaitWithoutLimit = 0xFFFFFFFF;

    // The ring is ringSize bytes rounded down to a multiple of 8.
    CommandLoop(uint32_t ringSize, bool producerLock, uint32_t idleWaitMs);
    ~CommandLoop() override;

    // Posts an attach record; with wait, also a synchronise record, and returns once the loop's thread has
    // taken both.
    virtual void Start(bool wait);
    // Passes until a stop record has been taken: wait for work up to the idle wait, take the thread's
    // window messages, Update. Then releases the stopper once.
    virtual void Run();
    // Posts a stop record and waits for count acknowledgements, one from each thread running the loop.
    virtual void Stop(uint32_t count);
    virtual void AttachToCurrentThread();
    virtual void OnStop() {}
    // One pass: carries out every record available, or counts an idle pass.
    virtual void Update();
    virtual void HandleRecord(CommandRingRecord* record) {}

    // Reserves a record of type with room for size payload bytes and returns the payload, holding the
    // producer lock until Commit. While the ring is full the producer wakes the consumer once and sleeps in
    // 10 ms steps. Null, with nothing held, for a payload above MaxPayloadSize, which could never fit.
    void* Reserve(uint32_t type, uint32_t size);
    // Copies bytes to the payload cursor; false, writing nothing, when they pass the reserved size.
    bool Write(const void* bytes, uint32_t size);
    // Counts bytes the producer wrote at the cursor itself; false when they pass the reserved size.
    bool Advance(uint32_t size);
    // Publishes the reserved record (its payload size is the bytes written) and leaves the producer lock.
    void Commit();

    // Runs function(context) on the loop's thread; on an inline loop, at once on the calling thread.
    void PostCall(void* context, LoopCallable::Function function);
    // The same for any callable T built from args; false when it could not be posted.
    template <typename T, typename... Args>
    bool PostCallable(Args&&... args);
    // Calls function(target, record) with a copy of the 12-byte record on the loop's thread. From that
    // thread it runs at once and its result is returned; from any other it is posted as a call record
    // (a CallCallable12) and the result is 0.
    uint32_t PostCall12(void* target, CallCallable12::Function function, const void* record);
    void SetIdleWait(uint32_t milliseconds);
    // Returns once the loop has carried out everything posted before.
    void Synchronise();
    void PauseUpdates();
    void ResumeUpdates();
    bool IsOnLoopThread() const;
    bool IsStopping() const { return stopping.load() != 0; }

    // The largest payload that fits whatever the write offset: a record that must wrap also needs the
    // tail it skips, which can be nearly as long as the record.
    uint32_t MaxPayloadSize() const;

    // Loop kinds set these before the loop starts.
    void SetInline(bool on) { inlineCalls = on; }
    // Set: calls posted to the loop run at once on the posting thread.
    bool IsInline() const { return inlineCalls; }
    void SetWakeOnCommit(bool on) { wakeOnCommit = on; }
    // A semaphore shared with other rings: every commit releases it once and every carried-out record
    // other than skip and stop takes one count. The loop closes and frees the one it still holds when it
    // is destroyed; a loop that only shares it drops its pointer first (null).
    void SetStepSemaphore(Semaphore* semaphore) { stepSemaphore = semaphore; }

    ThreadHandle& Thread() { return thread; }
    uint32_t RingSize() const { return ringSize; }
    const uint8_t* RingBuffer() const { return buffer; }
    uint32_t WriteOffset() const { return writeOffset.load(); }
    uint32_t ReadOffset() const { return readOffset.load(); }
    uint32_t IdleWait() const { return idleWait; }
    uint32_t IdlePasses() const { return idlePasses.load(std::memory_order_relaxed); }
    bool HasStopped() const { return stopRecord.load() != nullptr; }
    Semaphore& WakeSemaphore() { return wake; }

protected:
    bool RecordAvailable() const { return writeOffset.load() != readOffset.load(); }
    // Carries out the record at the read offset and moves past it.
    void DispatchRecord();
    // Carries out one record of a base type, or hands it to HandleRecord.
    void DispatchByType(CommandRingRecord* record);
    // Moves the read offset past the current record and clears the consumer state.
    void AdvanceRead();
    bool PostEmpty(uint32_t type);
    int32_t PauseCount() const;
    void CountPass(bool idle)
    {
        idlePasses.store(idle ? idlePasses.load(std::memory_order_relaxed) + 1 : 0, std::memory_order_relaxed);
    }
    // Reserves a record of type holding a callable T built from args, constructed in place.
    template <typename T, typename... Args>
    bool PostCallableRecord(uint32_t type, Args&&... args);

    ThreadHandle thread;

    // Consumer state, valid while a record is carried out.
    CommandRingRecord* consumerRecord = nullptr;
    uint8_t* consumerCursor = nullptr;
    uint32_t consumerRemaining = 0;

    Semaphore wake;
    Semaphore sync;
    Semaphore* stepSemaphore = nullptr;

    // Producer state, valid between Reserve and Commit.
    CommandRingRecord* producerRecord = nullptr;
    uint8_t* producerCursor = nullptr;
    uint32_t bytesWritten = 0;
    uint32_t bytesRemaining = 0;

private:
    uint8_t* buffer = nullptr;
    uint32_t ringSize = 0;
    uint32_t fillerType = kRecordSkip;
    std::atomic<uint32_t> writeOffset{0};
    std::atomic<uint32_t> readOffset{0};

    CriticalSection* producerLock = nullptr;
    volatile LONG pauseCount = 0;
    std::atomic<uint8_t> stopping{0};
    bool wakeOnCommit = true;
    bool inlineCalls = false;
    uint32_t idleWait;
    std::atomic<uint32_t> idlePasses{0}; // read by other threads for reports
    std::atomic<Semaphore*> stopRecord{nullptr};
};

template <typename T, typename... Args>
bool CommandLoop::PostCallable(Args&&... args)
{
    if (inlineCalls) {
        T callable(std::forward<Args>(args)...);
        callable.Invoke();
        return true;
    }
    return PostCallableRecord<T>(kRecordCall, std::forward<Args>(args)...);
}

template <typename T, typename... Args>
bool CommandLoop::PostCallableRecord(uint32_t type, Args&&... args)
{
    static_assert(std::is_base_of_v<LoopCallableBase, T> && alignof(T) <= 8);
    void* payload = Reserve(type, sizeof(T));
    if (payload == nullptr)
        return false;
    new (payload) T(std::forward<Args>(args)...);
    Advance(sizeof(T));
    Commit();
    return true;
}
