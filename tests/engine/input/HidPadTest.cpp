#include <gtest/gtest.h>

#include "PadTestSupport.h"

namespace {

using namespace padtest;

class HidPads : public PadFixture {};

// Every HID pad shares the game-pad kind, and a generic one is laid out from its capabilities.
TEST_F(HidPads, GenericPadIsLaidOutFromItsCapabilities)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad()).product = u"Test Pad";
    Build();

    ASSERT_EQ(manager->HidPads().count, 1u);
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_STREQ(pad->name.CStr(), "Test Pad");
    EXPECT_STREQ(pad->identifier.CStr(), "1234-ABCD");
    EXPECT_STREQ(pad->path.CStr(), "/dev/hidraw0");
    EXPECT_EQ(pad->kind, DeviceKind::GamePad);
    EXPECT_TRUE(pad->present);
    EXPECT_TRUE(manager->IsConnected(pad));
    // Registered after the keyboard, the mouse and the four XInput slots.
    EXPECT_EQ(manager->GetDeviceCount(), 7u);

    ASSERT_EQ(pad->interfaces.count, 2u);
    EXPECT_EQ(pad->interfaces[0], pad->buttons);
    EXPECT_EQ(pad->interfaces[1], pad->axes);
    EXPECT_STREQ(pad->buttons->name.CStr(), "BUTTONS");
    EXPECT_STREQ(pad->axes->name.CStr(), "AXES");

    // Twelve buttons, then the hat's up, down, left and right.
    ASSERT_EQ(pad->buttons->descriptors.count, 16u);
    const uint16_t hatCodes[4] = {4, 8, 1, 2};
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_STREQ(pad->buttons->descriptors[i].name.CStr(), ("B" + std::to_string(i)).c_str());
        EXPECT_EQ(pad->buttons->descriptors[i].code, i < 12 ? 0 : hatCodes[i - 12]) << i;
    }
    EXPECT_EQ(pad->buttons->buttons.count, 16u);
    ASSERT_EQ(pad->buttons->hats.count, 1u);
    EXPECT_EQ(pad->buttons->hats[0], HatCentred);

    ASSERT_EQ(pad->axes->descriptors.count, 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(pad->axes->descriptors[i].name.CStr(), ("A" + std::to_string(i)).c_str());
        EXPECT_EQ(pad->axes->descriptors[i].minimum, -1.0f);
        EXPECT_EQ(pad->axes->descriptors[i].maximum, 1.0f);
    }
}

TEST_F(HidPads, ButtonsAndHatFollowTheReports)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad());
    Build();
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);

    struct Case {
        uint8_t low, high, hat;
        std::vector<int> down; // state bytes expected set
        int32_t angle;
    };
    // In order: a released hat (8, its null state) after a pressed one clears the hat bytes.
    const Case cases[] = {
        {0x01, 0x08, 8, {0, 11}, HatCentred},
        {0x00, 0x00, 0, {12}, 18000},
        {0x00, 0x00, 1, {12, 15}, 13500},
        {0x00, 0x00, 2, {15}, 9000},
        {0x00, 0x00, 3, {13, 15}, 4500},
        {0x00, 0x00, 4, {13}, 0},
        {0x00, 0x00, 5, {13, 14}, 31500},
        {0x00, 0x00, 6, {14}, 27000},
        {0x00, 0x00, 7, {12, 14}, 22500},
        {0x80, 0x00, 8, {7}, HatCentred},
        {0x00, 0x00, 15, {}, HatCentred},
    };
    for (const Case& c : cases) {
        SendReport(pad->handle, {0, c.low, c.high, c.hat, 128, 128, 128, 128});
        std::vector<uint8_t> expected(16, 0);
        for (int byte : c.down)
            expected[byte] = 1;
        EXPECT_EQ(Bytes(pad->buttons->buttons), expected) << "hat " << int(c.hat);
        EXPECT_EQ(pad->buttons->hats[0], c.angle) << "hat " << int(c.hat);
    }
}

TEST_F(HidPads, AxesSpanTheirRangeWithADeadZoneAroundRest)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad());
    Build();
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);

    struct Case {
        uint8_t raw;
        float normalised, filtered;
    };
    const Case cases[] = {
        {0, -1.0f, -1.0f},
        {128, 1.0f / 255.0f, 0.0f},
        {255, 1.0f, 1.0f},
        {51, -0.6f, -0.5f},
        {204, 0.6f, 0.5f},
        {110, 2.0f * 110 / 255 - 1, 0.0f}, // -0.137: inside the dead zone
    };
    // Each axis gets a different case per report, so the order of the axes is checked too.
    const uint32_t n = sizeof(cases) / sizeof(cases[0]);
    for (uint32_t shift = 0; shift < n; ++shift) {
        const Case* c[4] = {&cases[shift], &cases[(shift + 1) % n], &cases[(shift + 2) % n], &cases[(shift + 3) % n]};
        SendReport(pad->handle, {0, 0, 0, 8, c[0]->raw, c[1]->raw, c[2]->raw, c[3]->raw});
        for (uint32_t axis = 0; axis < 4; ++axis) {
            EXPECT_NEAR(pad->axes->values[axis].first, c[axis]->normalised, 1e-6f) << "raw " << int(c[axis]->raw);
            EXPECT_NEAR(pad->axes->values[axis].second, c[axis]->filtered, 1e-6f) << "raw " << int(c[axis]->raw);
        }
    }
}

// The four-position hat is an axis; signed values rest at 0; a scaled value spans its physical range;
// an empty range reads 0. The axes are in usage order, not descriptor order.
TEST_F(HidPads, UnusualValuesBecomeSoundAxes)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0x0001, OddValuesPad());
    Build();
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->buttons->buttons.count, 8u);
    EXPECT_EQ(pad->buttons->hats.count, 0u);
    ASSERT_EQ(pad->axes->values.count, 4u); // X, Y, Rx, the hat

    struct Case {
        int8_t x;
        uint8_t y;
        int16_t rx; // 12 bits
        uint8_t hat;
        float expected[4];
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0.0f, 0.0f, 0.0f, -1.0f}},
        {127, 9, 2047, 3, {1.0f, 0.0f, 1.0f, 1.0f}},
        {-127, 255, -2048, 1, {-1.0f, 0.0f, -1.0f, -1.0f / 3.0f}},
        {64, 0, -1024, 2, {64.0f / 127.0f, 0.0f, -0.5f, 1.0f / 3.0f}},
    };
    for (const Case& c : cases) {
        const uint16_t rx = uint16_t(c.rx) & 0x0FFF;
        SendReport(pad->handle, {0, 0, c.hat, uint8_t(rx), uint8_t(rx >> 8), uint8_t(c.x), c.y});
        for (uint32_t axis = 0; axis < 4; ++axis)
            EXPECT_NEAR(pad->axes->values[axis].first, c.expected[axis], 2e-3f) << "axis " << axis << " x " << int(c.x);
    }
}

TEST_F(HidPads, ArrivalTakesOnlyReadableGamePadsOnce)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad()).openable = false;
    hid.Plug("/dev/hidraw1", 0x0001, 0x0002, GenericPad()).product = u"";
    hid.Plug("/dev/hidraw2", 0x0003, 0x0004, GenericPad(4)).hasProduct = false; // a joystick
    hid.Plug("/dev/input/IG_00/hidraw3", 0x0005, 0x0006, GenericPad());      // an XInput pad's HID side
    hid.Plug("/dev/hidraw4", 0x0007, 0x0008, GenericPad(8));                 // a multi-axis controller
    hid.Plug("/dev/hidraw5", 0x0009, 0x000A, {0x05, 0x01, 0x09, 0x05});   // a descriptor that cannot be read
    Build();

    ASSERT_EQ(manager->HidPads().count, 3u);
    const char* identifiers[] = {"1234-ABCD", "0001-0002", "0003-0004"};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(HidPadAt(i)->name.CStr(), "Unknown Controller");
        EXPECT_STREQ(HidPadAt(i)->identifier.CStr(), identifiers[i]);
    }
    const uint32_t registered = manager->GetDeviceCount();

    // A rescan that finds the same handles builds nothing new.
    HidPad* first = HidPadAt(0);
    manager->RescanHidDevices();
    Update();
    EXPECT_EQ(manager->HidPads().count, 3u);
    EXPECT_EQ(manager->GetDeviceCount(), registered);
    EXPECT_EQ(HidPadAt(0), first);
    EXPECT_TRUE(manager->IsConnected(first));

    // Gone: kept, absent and disconnected. Back: a new pad under a new handle.
    hid.Unplug("/dev/hidraw0");
    manager->RescanHidDevices();
    Update();
    EXPECT_FALSE(first->present);
    EXPECT_FALSE(manager->IsConnected(first));
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad()).product = u"Back";
    manager->RescanHidDevices();
    Update();
    ASSERT_EQ(manager->HidPads().count, 4u);
    EXPECT_FALSE(first->present);
    EXPECT_NE(HidPadAt(3)->handle, first->handle);
    EXPECT_STREQ(HidPadAt(3)->name.CStr(), "Back");
    EXPECT_TRUE(manager->IsConnected(HidPadAt(3)));
}

TEST_F(HidPads, UnreadableReportsChangeNothing)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad());
    Build();
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);
    const std::vector<uint8_t> good = {0, 0x05, 0x00, 2, 0, 255, 51, 204};
    SendReport(pad->handle, good);
    const std::vector<uint8_t> buttons = Bytes(pad->buttons->buttons);
    const float x = pad->axes->values[0].first;
    ASSERT_EQ(buttons[0], 1);
    ASSERT_EQ(pad->buttons->hats[0], 9000);

    const HANDLE unknown = reinterpret_cast<HANDLE>(uintptr_t(0x7FFF0001));
    SendReport(unknown, {0, 0, 0, 8, 128, 128, 128, 128});
    SendReport(pad->handle, {0, 0, 0});          // shorter than the report
    SendReport(pad->handle, {3, 0, 0, 8, 128, 128, 128, 128}); // a report ID the pad does not number
    EXPECT_EQ(Bytes(pad->buttons->buttons), buttons);
    EXPECT_EQ(pad->buttons->hats[0], 9000);
    EXPECT_EQ(pad->axes->values[0].first, x);
}

// A record whose size fields claim more than it carries is dropped before any byte past it is read.
TEST_F(HidPads, RecordSizesAreChecked)
{
    hid.Plug("/dev/hidraw0", 0x1234, 0xABCD, GenericPad());
    Build();
    HidPad* pad = HidPadAt(0);
    ASSERT_NE(pad, nullptr);

    struct Case {
        DWORD sizeHid, count;
        bool read;
    };
    const Case cases[] = {{4096, 1, false}, {9, 1, false}, {8, 0, false}, {0, 1, false}, {8, 2, true}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> report = {0, 0xFF, 0x0F, 0, 0, 0, 0, 0};
        std::vector<uint8_t> record(kRawHidReportOffset + report.size());
        RAWINPUTHEADER header{RIM_TYPEHID, DWORD(record.size()), pad->handle, 0};
        memcpy(record.data(), &header, sizeof(header));
        const DWORD fields[2] = {c.sizeHid, c.count};
        memcpy(record.data() + sizeof(header), fields, sizeof(fields));
        memcpy(record.data() + kRawHidReportOffset, report.data(), report.size());
        manager->ProcessHidInput(pad->handle, reinterpret_cast<const RAWHID*>(record.data() + sizeof(header)),
                                 uint32_t(record.size() - sizeof(header)));
        EXPECT_EQ(pad->buttons->buttons[0], c.read ? 1 : 0) << c.sizeHid << " " << c.count;
        EXPECT_EQ(pad->buttons->buttons[11], c.read ? 1 : 0) << c.sizeHid << " " << c.count;
    }
}

} // namespace
