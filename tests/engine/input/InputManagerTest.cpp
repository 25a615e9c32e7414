/*
 * Drives the input manager frame by frame through the shared raw input fixture and checks which
 * devices it registers, connects and reports. A test fills the fixture's pad lists, calls Build,
 * queues records with the Post helpers, and only then calls Update, which drains the queue and
 * changes device state. Listener callbacks write into one EventLog, so the order of events can be
 * compared as a list of strings. Most expectations here are about order and timing: who connects
 * first, when a rescan fires, which record sets a time stamp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RawInputTestSupport.h"

using namespace inputtest;

namespace {

// Keyboard and mouse are named by kind, so the result does not depend on when it is asked: the
// mouse's identifier is still empty before the first update. Pads are told apart by their
// identifier.
std::string IdOf(InputDevice* device)
{
    if (device->kind == DeviceKind::Keyboard)
        return "keyboard";
    if (device->kind == DeviceKind::Mouse)
        return "mouse";
    return device->identifier.CStr();
}

// The manager calls these static functions with the target given at registration, so a log must
// stay alive for as long as its listeners can be called. Sharing one vector keeps the order
// between different listeners visible.
struct EventLog {
    std::vector<std::string> events;
    static void Connected(void* target, InputDevice* device)
    {
        static_cast<EventLog*>(target)->events.push_back("+" + IdOf(device));
    }
    static void Disconnected(void* target, InputDevice* device)
    {
        static_cast<EventLog*>(target)->events.push_back("-" + IdOf(device));
    }
    // Ignores the device and writes a fixed text, which shows where this listener's call falls
    // between the entries of Connected.
    static void Tagged(void* target, InputDevice*)
    {
        static_cast<EventLog*>(target)->events.push_back("second listener");
    }
};

// Lists the connected devices in the manager's own order. GetConnectedDevice hands out a
// reference, so each device is released once its name is taken.
std::vector<std::string> Connected(InputManager* manager)
{
    std::vector<std::string> ids;
    for (uint32_t i = 0; i < manager->GetConnectedDeviceCount(); ++i) {
        InputDevice* device = nullptr;
        EXPECT_EQ(manager->GetConnectedDevice(i, &device), S_OK);
        ids.push_back(IdOf(device));
        device->Release();
    }
    return ids;
}

} // namespace

class InputManagerTest : public RawInputFixture {};

TEST_F(InputManagerTest, RegistersKeyboardMousePadsThenHidPadsAndConnectsInReverseOrder)
{
    // The pads must be in place before Build, because the manager scans for HID pads while it is
    // constructed.
    hidPadsToFind = {ComPtr<TestPad>(new TestPad("HID-A")), ComPtr<TestPad>(new TestPad("HID-B"))};
    Build();
    EXPECT_EQ(InputManager::Current(), manager.Get());
    std::vector<std::string> registered;
    for (uint32_t i = 0; i < manager->GetDeviceCount(); ++i) {
        InputDevice* device = nullptr;
        ASSERT_EQ(manager->GetDevice(i, &device), S_OK);
        registered.push_back(IdOf(device));
        device->Release();
    }
    std::vector<std::string> expected = {"keyboard", "mouse",   "XINPUT0", "XINPUT1",
                                         "XINPUT2",  "XINPUT3", "HID-A",   "HID-B"};
    EXPECT_EQ(registered, expected);
    InputDevice* none = nullptr;
    // Eight devices take indexes 0 to 7, so 8 is the first index out of range. No update has run
    // yet, so nothing is connected and even index 0 is refused in the connected list.
    EXPECT_EQ(manager->GetDevice(8, &none), E_INVALIDARG);
    EXPECT_EQ(manager->GetConnectedDevice(0, &none), E_INVALIDARG);

    for (ComPtr<TestPad>& pad : xinputPads)
        pad->present = true;
    manager->HidPads()[0]->present = true;
    manager->HidPads()[1]->present = true;
    EventLog log;
    ASSERT_EQ(manager->AddConnectListener(InputListener::Of(&log, &EventLog::Connected)), S_OK);
    ASSERT_EQ(manager->AddConnectListener(InputListener::Of(&log, &EventLog::Tagged)), S_OK);
    manager->Update(0.016f);
    // Connecting runs from the last registered device to the first. Eight devices heard by two
    // listeners give 16 events in pairs: 0 and 1 belong to HID-B, 14 and 15 to the keyboard.
    std::vector<std::string> reverse(expected.rbegin(), expected.rend());
    EXPECT_EQ(Connected(manager.Get()), reverse);
    // Each connect is heard by the last registered listener first.
    ASSERT_EQ(log.events.size(), 16u);
    EXPECT_EQ(log.events[0], "second listener");
    EXPECT_EQ(log.events[1], "+HID-B");
    EXPECT_EQ(log.events[15], "+keyboard");

    // The last registered device of a kind answers the manager's query for that kind.
    void* found = nullptr;
    ASSERT_EQ(manager->QueryInterface(DeviceKind::GamePad, &found), S_OK);
    EXPECT_EQ(IdOf(static_cast<InputDevice*>(found)), "HID-B");
    static_cast<InputDevice*>(found)->Release();
    // The opposite end of the list from QueryInterface: this lookup gives the first registered
    // pad. It is also used without a Release, unlike the pointers that QueryInterface returns.
    EXPECT_EQ(IdOf(manager->FindDeviceByKind(DeviceKind::GamePad)), "XINPUT0");
    ASSERT_EQ(manager->QueryInterface(IID_InputManager, &found), S_OK);
    EXPECT_EQ(found, static_cast<void*>(manager.Get()));
    // Gives back the reference that the successful query for the manager itself added.
    manager->Release();
    EXPECT_EQ(manager->QueryInterface(IID_InputManager, nullptr), E_INVALIDARG);
    const IID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    EXPECT_EQ(manager->QueryInterface(unknown, &found), E_NOINTERFACE);
}

TEST_F(InputManagerTest, ListenerRecordsAreUniqueAndRemovedOnce)
{
    Build();
    EventLog log;
    // A listener record is the pair of target and callback. Adding an equal pair again is refused,
    // and removal finds the record by the same pair.
    const InputListener connect = InputListener::Of(&log, &EventLog::Connected);
    const InputListener disconnect = InputListener::Of(&log, &EventLog::Disconnected);
    EXPECT_EQ(manager->AddConnectListener(connect), S_OK);
    EXPECT_EQ(manager->AddConnectListener(connect), E_INVALIDARG);
    EXPECT_EQ(manager->AddDisconnectListener(disconnect), S_OK);
    EXPECT_EQ(manager->AddDisconnectListener(disconnect), E_INVALIDARG);

    manager->Update(0.016f);
    // No pad is present, so only two devices connect, mouse before keyboard. Each appears once,
    // which shows that the refused second Add left no extra record.
    std::vector<std::string> connects = {"+mouse", "+keyboard"};
    EXPECT_EQ(log.events, connects);

    EXPECT_EQ(manager->RemoveConnectListener(connect), S_OK);
    EXPECT_EQ(manager->RemoveConnectListener(connect), E_INVALIDARG);
    // Connect and disconnect listeners are kept in separate lists, so a record known to one is not
    // found in the other.
    EXPECT_EQ(manager->RemoveDisconnectListener(connect), E_INVALIDARG);
    log.events.clear();
    manager->DisconnectAll();
    // DisconnectAll reports the keyboard first, the reverse of the order in which the two
    // connected.
    std::vector<std::string> disconnects = {"-keyboard", "-mouse"};
    EXPECT_EQ(log.events, disconnects);
    EXPECT_EQ(manager->GetConnectedDeviceCount(), 0u);
}

TEST_F(InputManagerTest, FocusLossReleasesKeysAndButtonsAndDisconnectsKeyboardAndMouse)
{
    Build();
    // Connects keyboard and mouse before any input is posted, so the later updates show only the
    // effect of the records.
    manager->Update(0.016f);
    PostKey(0x41, 0x1E, 0);
    PostMouse(MOUSE_MOVE_RELATIVE, RI_MOUSE_LEFT_BUTTON_DOWN, 0, 5, 0);
    manager->PostChar('x');
    manager->Update(0.016f);
    Keyboard* keyboard = manager->GetKeyboard();
    Mouse* mouse = manager->GetMouse();
    // Index 0 is KEY_A on the keyboard and the left button on the mouse.
    ASSERT_EQ(keyboard->keys->buttons[0], 1);
    ASSERT_EQ(mouse->buttons->buttons[0], 1);

    // The focus-loss record alone releases everything, before the devices see the window inactive.
    manager->PostFocusLost();
    manager->Update(0.016f);
    EXPECT_EQ(keyboard->keys->buttons[0], 0);
    EXPECT_EQ(mouse->buttons->buttons[0], 0);
    EXPECT_FALSE(keyboard->chars->IsActive());
    // The window still counts as active here, so the release of keys does not disconnect anything.
    EXPECT_EQ(manager->GetConnectedDeviceCount(), 2u);

    EventLog log;
    manager->AddDisconnectListener(InputListener::Of(&log, &EventLog::Disconnected));
    PostKey(0x42, 0x30, 0);
    manager->Update(0.016f);
    // Now the window itself is inactive: the update clears the held B key (index 1) and drops both
    // devices, this time mouse first.
    active = false;
    manager->Update(0.016f);
    EXPECT_EQ(keyboard->keys->buttons[1], 0);
    EXPECT_FALSE(keyboard->present);
    EXPECT_FALSE(mouse->present);
    std::vector<std::string> disconnects = {"-mouse", "-keyboard"};
    EXPECT_EQ(log.events, disconnects);
    EXPECT_TRUE(Connected(manager.Get()).empty());
}

TEST_F(InputManagerTest, ABurstOfDeviceChangesRescansOnce200msAfterTheLast)
{
    Build();
    ASSERT_EQ(rescans, 1) << "the manager's construction rescans once";
    manager->PostDeviceChange();
    manager->Update(0.1f); // drained: 0.2 s to go
    // Two notices in one frame restart the delay once, as a single notice would.
    manager->PostDeviceChange();
    manager->PostDeviceChange();
    manager->Update(0.1f); // 0.1 s off the first delay, then the burst sets it to 0.2 s again
    EXPECT_EQ(rescans, 1);
    EXPECT_FLOAT_EQ(manager->RescanDelay(), 0.2f);
    // Leaves 0.2 - 0.15 = 0.05 s, so the next update of 0.06 s passes the end of the delay.
    manager->Update(0.15f);
    EXPECT_EQ(rescans, 1);
    // Added only now, so the pad can be found by no scan but the delayed one. The count of 7 is
    // keyboard, mouse, four XInput pads and this one.
    hidPadsToFind = {ComPtr<TestPad>(new TestPad("HID-LATE"))};
    manager->Update(0.06f);
    EXPECT_EQ(rescans, 2);
    EXPECT_EQ(manager->RescanDelay(), 0.0f);
    EXPECT_EQ(manager->HidPads().count, 1u);
    EXPECT_EQ(manager->GetDeviceCount(), 7u);
    // The delay runs out once: without a new notice, even a full second brings no further scan.
    manager->Update(1.0f);
    EXPECT_EQ(rescans, 2);
}

TEST_F(InputManagerTest, CharactersQueueTheLast16AndThePlatformLinkPostsThem)
{
    Build();
    RefPtr<PlatformInput> link(new RawInputPlatformInput(manager.Get()));
    // Posts 17 characters, 'a' to 'q', into a queue of 16, so 'a' is pushed out and 'b' becomes
    // the oldest.
    for (uint32_t c = 'a'; c < 'a' + 17; ++c)
        link->PostRecord(kInputRecordCharacter, &c, 4);
    // Updating the link is enough to drain the manager's records; the manager is not updated
    // directly.
    link->Update(0.016f);
    Array<uint32_t> chars;
    manager->GetKeyboard()->chars->GetChars(chars, true);
    ASSERT_EQ(chars.count, 16u);
    EXPECT_EQ(chars[0], uint32_t('b'));
    EXPECT_EQ(chars[15], uint32_t('q'));
}

TEST_F(InputManagerTest, FirstInputTimeIsTheFirstRawRecordsStampUntilReset)
{
    Build();
    EXPECT_EQ(manager->FirstInputTime(), 0);
    PostKey(0x41, 0x1E, 0, 500);
    // The release comes in the same update with a later stamp and must not replace 500. A time of
    // 0 means no input since the start or the last reset.
    PostKey(0x41, 0x1E, RI_KEY_BREAK, 900);
    manager->Update(0.016f);
    EXPECT_EQ(manager->FirstInputTime(), 500);
    EXPECT_EQ(manager->ResetInputTime(), S_OK);
    EXPECT_EQ(manager->FirstInputTime(), 0);
    PostKey(0x41, 0x1E, 0, 1200);
    manager->Update(0.016f);
    EXPECT_EQ(manager->FirstInputTime(), 1200);
}

TEST_F(InputManagerTest, MalformedRawRecordsAreSkipped)
{
    Build();
    RAWINPUT key{};
    key.header = RAWINPUTHEADER{RIM_TYPEKEYBOARD, 32, nullptr, 0};
    key.data.keyboard.VKey = 0x41;
    const struct {
        const char* name;
        uint32_t claimed; // n in the record
        uint32_t carried; // RAWINPUT bytes actually there
    } cases[] = {
        {"n past the payload", 200, 32},
        {"shorter than a header", 8, 8},
        {"keyboard part cut", 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A raw input record is an 8-byte time stamp, a 4-byte count n, then n bytes of RAWINPUT.
        // The first row claims 200 bytes but carries 32, so trusting n would read past the
        // payload.
        std::vector<uint8_t> payload(12 + c.carried);
        int64_t stamp = 7;
        memcpy(payload.data(), &stamp, 8);
        memcpy(payload.data() + 8, &c.claimed, 4);
        memcpy(payload.data() + 12, &key, c.carried);
        ASSERT_TRUE(manager->Ring().Post(kInputRecordRawInput, payload.data(), uint32_t(payload.size())));
        manager->Update(0.016f);
        // The key data names virtual key 0x41, so slot 0 would read 1 if the record had been
        // accepted.
        EXPECT_EQ(manager->GetKeyboard()->keys->buttons[0], 0);
    }
    // An empty payload lacks even the stamp and count. It must still be consumed, or it would stay
    // at the head of the ring and block the records behind it.
    ASSERT_TRUE(manager->Ring().Post(kInputRecordRawInput, nullptr, 0));
    manager->Update(0.016f);
    EXPECT_EQ(manager->Ring().UsedBytes(), 0u);
}
