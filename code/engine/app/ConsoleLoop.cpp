#include "engine/app/ConsoleLoop.h"

#include <cstring>

namespace {

void OpenLink(void* loop)
{
    static_cast<ConsoleLoop*>(loop)->OpenOnLoopThread();
}

void Nothing(void*) {}

// Reads a record's payload in order; every read past the payload gives zeros and marks the reader short.
class PayloadReader {
public:
    explicit PayloadReader(CommandRingRecord* record) : at(record->Payload()), left(record->payloadSize) {}
    template <typename T>
    T Get()
    {
        T value{};
        if (left < sizeof(T)) {
            left = 0;
            shortRead = true;
            return value;
        }
        std::memcpy(&value, at, sizeof(T));
        at += sizeof(T);
        left -= uint32_t(sizeof(T));
        return value;
    }
    const uint8_t* Rest() const { return at; }
    uint32_t Left() const { return left; }
    bool Short() const { return shortRead; }

private:
    const uint8_t* at;
    uint32_t left;
    bool shortRead = false;
};

} // namespace

ConsoleLoop::ConsoleLoop(ConsoleLink* link) : CommandLoop(kRingBytes, true, kIdleWaitMs), link(link) {}

void ConsoleLoop::PostText(uint8_t c, uint32_t a, uint32_t b, const char* text, uint32_t length)
{
    constexpr uint32_t kFixed = 4 + 4 + 1 + 1; // a, b, c, terminator
    uint32_t n = length < ConsoleLink::kMaxTextBytes ? length : ConsoleLink::kMaxTextBytes;
    const uint32_t ringRoom = MaxPayloadSize() - kFixed;
    n = n < ringRoom ? n : ringRoom;
    if (Reserve(kRecordText, kFixed + n) == nullptr)
        return;
    const uint8_t zero = 0;
    Write(&a, 4);
    Write(&b, 4);
    Write(&c, 1);
    Write(text, n);
    Write(&zero, 1);
    Commit();
}

void ConsoleLoop::PostNotice(uint8_t type)
{
    if (Reserve(kRecordNotice, 1) == nullptr)
        return;
    Write(&type, 1);
    Commit();
}

void ConsoleLoop::PostWideText(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const char16_t* text)
{
    constexpr uint32_t kFixed = 16 + 2; // a..d, terminator
    const uint32_t ringUnits = (MaxPayloadSize() - kFixed) / 2;
    const uint32_t limit = ringUnits < ConsoleLink::kMaxWideTextUnits ? ringUnits : ConsoleLink::kMaxWideTextUnits;
    uint32_t units = 0;
    while (units < limit && text[units] != 0)
        units++;
    if (Reserve(kRecordWideText, kFixed + 2 * units) == nullptr)
        return;
    const char16_t terminator = 0;
    Write(&a, 4);
    Write(&b, 4);
    Write(&c, 4);
    Write(&d, 4);
    Write(text, 2 * units);
    Write(&terminator, 2);
    Commit();
}

void ConsoleLoop::PostValues(uint8_t a, uint64_t b, uint64_t c, uint8_t count, const uint64_t* values)
{
    if (Reserve(kRecordValues, 1 + 8 + 8 + 1 + 8 * uint32_t(count)) == nullptr)
        return;
    Write(&a, 1);
    Write(&b, 8);
    Write(&c, 8);
    Write(&count, 1);
    Write(values, 8 * uint32_t(count));
    Commit();
}

void ConsoleLoop::Start(bool wait)
{
    CommandLoop::Start(wait);
    PostCall(this, OpenLink);
    if (wait)
        Synchronise();
}

// The poll clock is only touched on the loop's thread, so a start from another thread cannot race a pass.
void ConsoleLoop::OpenOnLoopThread()
{
    link->Open();
    lastPoll.Start(false);
}

void ConsoleLoop::Update()
{
    CommandLoop::Update();
    if (lastPoll.ElapsedMilliseconds() > kPollIntervalMs) {
        link->Poll();
        lastPoll.Start(false);
    }
}

void ConsoleLoop::HandleRecord(CommandRingRecord* record)
{
    PayloadReader payload(record);
    switch (record->type) {
    case kRecordText: {
        const uint32_t a = payload.Get<uint32_t>();
        const uint32_t b = payload.Get<uint32_t>();
        const uint8_t c = payload.Get<uint8_t>();
        if (payload.Short() || payload.Left() == 0)
            return;
        link->SendText(a, b, c, reinterpret_cast<const char*>(payload.Rest()), payload.Left() - 1);
        return;
    }
    case kRecordNotice: {
        const uint8_t type = payload.Get<uint8_t>();
        if (!payload.Short())
            link->SendNotice(type);
        return;
    }
    case kRecordWideText: {
        const uint32_t a = payload.Get<uint32_t>();
        const uint32_t b = payload.Get<uint32_t>();
        const uint32_t c = payload.Get<uint32_t>();
        const uint32_t d = payload.Get<uint32_t>();
        if (payload.Short() || payload.Left() < 2)
            return;
        // Payloads are 8-byte aligned, so the text after the four words is 2-byte aligned; it must end in
        // the terminator the producer wrote.
        const auto* text = reinterpret_cast<const char16_t*>(payload.Rest());
        if (payload.Left() % 2 != 0 || text[payload.Left() / 2 - 1] != 0)
            return;
        link->SendWideText(a, b, c, d, text);
        return;
    }
    case kRecordValues: {
        const uint8_t a = payload.Get<uint8_t>();
        const uint64_t b = payload.Get<uint64_t>();
        const uint64_t c = payload.Get<uint64_t>();
        const uint8_t count = payload.Get<uint8_t>();
        if (payload.Short() || payload.Left() < 8 * uint32_t(count))
            return;
        uint64_t values[255];
        std::memcpy(values, payload.Rest(), 8 * uint32_t(count));
        link->SendValues(a, b, c, count, values);
        return;
    }
    default:
        return;
    }
}

void ConsoleLoop::Stop(uint32_t count)
{
    PostCall(nullptr, Nothing);
    CommandLoop::Stop(count);
}
