#pragma once
// The idle-priority loop that carries reports to the console link: producers on any thread post texts,
// notices and value sets as ring records; the loop's thread turns them into link messages, opens the
// link at its start and polls it every 30 ms.
#include <cstdint>

#include "engine/app/CommandLoop.h"
#include "engine/app/ConsoleLink.h"
#include "engine/app/EngineTimer.h"

class ConsoleLoop : public CommandLoop {
public:
    static constexpr uint32_t kRingBytes = 0x10000;
    static constexpr uint32_t kIdleWaitMs = 30;
    static constexpr uint32_t kPollIntervalMs = 30;

    // Ring records of the loop's own kinds.
    enum RecordType : uint32_t { kRecordText = 7, kRecordNotice = 8, kRecordWideText = 9, kRecordValues = 10 };

    explicit ConsoleLoop(ConsoleLink* link);

    // From any thread. Texts longer than a message holds, or than the ring can take, are cut.
    void PostText(uint8_t c, uint32_t a, uint32_t b, const char* text, uint32_t length);
    void PostNotice(uint8_t type);
    void PostWideText(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const char16_t* text);
    void PostValues(uint8_t a, uint64_t b, uint64_t c, uint8_t count, const uint64_t* values);

    // The base start, then the link's Open as a call on the loop's thread, which also starts the poll
    // clock there.
    void Start(bool wait) override;
    // The base pass, then a link poll once more than 30 ms have passed since the last.
    void Update() override;
    void HandleRecord(CommandRingRecord* record) override;
    // Posts an empty call, then the base stop.
    void Stop(uint32_t count) override;

    ConsoleLink* Link() const { return link.Get(); }
    // The Open call as the loop's thread takes it.
    void OpenOnLoopThread();

private:
    RefPtr<ConsoleLink> link;
    Stopwatch lastPoll;
};
