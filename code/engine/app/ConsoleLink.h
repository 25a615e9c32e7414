#pragma once
// The link to a console host program on the same machine: it listens on a TCP port of the loopback
// address, announces itself to the host's fixed port, accepts the host's connection and sends it framed
// reports. All its work runs on one thread (the console loop's); one link exists at a time, reachable
// through Instance while it lives.
//
// Messages are packed little-endian, led by a 16-bit length that counts the whole message and an 8-bit
// type. Texts are cut so that a message fits the length field and the send buffer.
#include <cstdint>
#include <functional>

#include "engine/app/TcpSocket.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class ConsoleLink : public RefCounted {
public:
    enum State : uint32_t { kIdle = 0, kListening = 1, kConnected = 2, kClosed = 3 };

    static constexpr uint16_t kHostNotifyPort = 45755;
    static constexpr uint32_t kBufferBytes = 65536;
    static constexpr uint32_t kMaxMessageBytes = 0xFFFF;
    static constexpr uint32_t kOpenPolls = 100;
    static constexpr uint32_t kOpenPollSleepMs = 10;
    static constexpr uint8_t kTextMessage = 1;
    static constexpr uint8_t kWideTextMessage = 11;
    static constexpr uint8_t kValuesMessage = 12;
    // Bytes a message of each kind has beside its text or values.
    static constexpr uint32_t kTextOverhead = 13;     // length, type, a, b, c, terminator
    static constexpr uint32_t kWideTextOverhead = 23; // length, type, a..d, terminator, two zero bytes
    static constexpr uint32_t kValuesOverhead = 21;   // length, type, a, b, c, count
    static constexpr uint32_t kMaxTextBytes = kMaxMessageBytes - kTextOverhead;
    static constexpr uint32_t kMaxWideTextUnits = (kMaxMessageBytes - kWideTextOverhead) / 2;

    // notifyPort is the host's announcement port (tests give a port of their own).
    ConsoleLink(uint8_t kind, uint16_t port, uint16_t notifyPort = kHostNotifyPort);

    static ConsoleLink* Instance();

    // Listens on the loopback address at the port, announces the link to the host, then polls for the
    // host up to 100 times 10 ms apart. A listener that cannot be made leaves the link idle; a failed
    // announcement leaves it listening.
    void Open();
    // Listening: takes a waiting connection. Connected: drops the connection (closed) when it is in
    // error or a receive fails, else takes and ignores what the host sent.
    void Poll();
    // Sends the message whose first 16 bits are its length, when connected; a send error closes the link.
    void Send(const uint8_t* message);
    // The messages: text of length bytes (type 1), UTF-16 text up to its terminator (type 11), count
    // values (type 12), and a bare notice of the type.
    void SendText(uint32_t a, uint32_t b, uint8_t c, const char* text, uint32_t length);
    void SendWideText(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const char16_t* text);
    void SendValues(uint8_t a, uint64_t b, uint64_t c, uint8_t count, const uint64_t* values);
    void SendNotice(uint8_t type);

    State GetState() const { return state; }
    uint16_t Port() const { return port; }
    const String& HostName() const { return hostName; }
    TcpSocket* Listener() const { return listener.Get(); }
    TcpSocket* Connection() const { return connection.Get(); }
    // How Open waits between its polls; tests count instead of sleeping.
    void SetPause(std::function<void(uint32_t milliseconds)> pause) { this->pause = std::move(pause); }

private:
    ~ConsoleLink() override;

    void Close();
    void Announce();

    State state = kIdle;
    uint16_t port;
    uint16_t notifyPort;
    String hostName;
    uint8_t kind;
    RefPtr<TcpSocket> listener;
    RefPtr<TcpSocket> connection;
    RefPtr<TcpSocket> notify;
    std::function<void(uint32_t)> pause;
    uint8_t receiveBuffer[kBufferBytes];
    uint8_t sendBuffer[kBufferBytes];
};
