#include "engine/app/ConsoleLink.h"

#include <cstring>

#include "platform/win32/Thread.h"

namespace {

ConsoleLink* instance = nullptr;

// Writes little-endian values one after another.
class MessageWriter {
public:
    explicit MessageWriter(uint8_t* at) : at(at) {}
    template <typename T>
    void Put(T value)
    {
        for (uint32_t i = 0; i < sizeof(T); i++)
            *at++ = uint8_t(uint64_t(value) >> (8 * i));
    }
    void PutBytes(const void* bytes, uint32_t n)
    {
        if (n != 0)
            std::memcpy(at, bytes, n);
        at += n;
    }

private:
    uint8_t* at;
};

} // namespace

ConsoleLink::ConsoleLink(uint8_t kind, uint16_t port, uint16_t notifyPort)
    : port(port), notifyPort(notifyPort), hostName("localhost"), kind(kind), pause([](uint32_t ms) { Sleep(ms); })
{
    instance = this;
}

ConsoleLink::~ConsoleLink()
{
    if (instance == this)
        instance = nullptr;
}

ConsoleLink* ConsoleLink::Instance()
{
    return instance;
}

void ConsoleLink::Open()
{
    // Loopback only: the host runs on this machine, and a listener on every address would take reports'
    // connections from anywhere on the network.
    RefPtr<TcpSocket> socket(new TcpSocket("Console listener"));
    if (!socket->Create())
        return;
    socket->UseLoopbackFastPath();
    if (!socket->Bind(SocketAddress(kSocketAddressLoopback, port)) || !socket->Listen())
        return;
    socket->SetNonBlocking();
    listener = socket;
    state = kListening;
    Announce();
    for (uint32_t i = 0; i < kOpenPolls; i++) {
        Poll();
        if (state == kConnected)
            break;
        pause(kOpenPollSleepMs);
    }
}

void ConsoleLink::Announce()
{
    notify = new TcpSocket("Console notify");
    if (!notify->Create() || !notify->Connect(SocketAddress(kSocketAddressLoopback, notifyPort)))
        return;
    // kind, port, then the zero-terminated host name.
    uint8_t announcement[5 + 256];
    const uint32_t nameBytes = hostName.Length() < 255 ? hostName.Length() : 255;
    MessageWriter writer(announcement);
    writer.Put<uint8_t>(kind);
    writer.Put<uint32_t>(port);
    writer.PutBytes(hostName.CStr(), nameBytes);
    writer.Put<uint8_t>(0);
    notify->Send(announcement, 5 + nameBytes + 1);
}

void ConsoleLink::Poll()
{
    if (state == kListening) {
        if (RefPtr<TcpSocket> accepted = listener->Accept()) {
            accepted->SetName("Console connect");
            connection = accepted;
            state = kConnected;
        }
    } else if (state == kConnected) {
        if (connection->InErrorNow()) {
            Close();
            return;
        }
        // What the host sends is not read; a receive of 0 bytes leaves the link open.
        if (connection->ReadableNow() && connection->Receive(receiveBuffer) < 0)
            Close();
    }
}

void ConsoleLink::Close()
{
    connection = nullptr;
    state = kClosed;
}

void ConsoleLink::Send(const uint8_t* message)
{
    if (state != kConnected)
        return;
    const uint32_t length = uint32_t(message[0] | message[1] << 8);
    uint32_t sent = 0;
    while (sent < length) {
        const int32_t n = connection->Send(message + sent, length - sent);
        if (n > 0) {
            sent += uint32_t(n);
        } else if (n < 0 && TcpSocket::LastError() == winsock::WSAEWOULDBLOCK) {
            continue;
        } else {
            Close();
            return;
        }
    }
}

void ConsoleLink::SendText(uint32_t a, uint32_t b, uint8_t c, const char* text, uint32_t length)
{
    const uint32_t n = length < kMaxTextBytes ? length : kMaxTextBytes;
    MessageWriter writer(sendBuffer);
    writer.Put<uint16_t>(uint16_t(n + kTextOverhead));
    writer.Put<uint8_t>(kTextMessage);
    writer.Put<uint32_t>(a);
    writer.Put<uint32_t>(b);
    writer.Put<uint8_t>(c);
    writer.PutBytes(text, n);
    writer.Put<uint8_t>(0);
    Send(sendBuffer);
}

void ConsoleLink::SendWideText(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const char16_t* text)
{
    uint32_t units = 0;
    while (units < kMaxWideTextUnits && text[units] != 0)
        units++;
    MessageWriter writer(sendBuffer);
    writer.Put<uint16_t>(uint16_t(2 * units + kWideTextOverhead));
    writer.Put<uint8_t>(kWideTextMessage);
    writer.Put<uint32_t>(a);
    writer.Put<uint32_t>(b);
    writer.Put<uint32_t>(c);
    writer.Put<uint32_t>(d);
    for (uint32_t i = 0; i < units; i++)
        writer.Put<uint16_t>(text[i]);
    // The terminator, then the two bytes the length also counts: zero, never an earlier message's bytes.
    writer.Put<uint16_t>(0);
    writer.Put<uint16_t>(0);
    Send(sendBuffer);
}

void ConsoleLink::SendValues(uint8_t a, uint64_t b, uint64_t c, uint8_t count, const uint64_t* values)
{
    MessageWriter writer(sendBuffer);
    writer.Put<uint16_t>(uint16_t(8 * count + kValuesOverhead));
    writer.Put<uint8_t>(kValuesMessage);
    writer.Put<uint8_t>(a);
    writer.Put<uint64_t>(b);
    writer.Put<uint64_t>(c);
    writer.Put<uint8_t>(count);
    for (uint32_t i = 0; i < count; i++)
        writer.Put<uint64_t>(values[i]);
    Send(sendBuffer);
}

void ConsoleLink::SendNotice(uint8_t type)
{
    MessageWriter writer(sendBuffer);
    writer.Put<uint16_t>(3);
    writer.Put<uint8_t>(type);
    Send(sendBuffer);
}
