/*
 * Checks how two specific pads, Fc30Pad and DualShock4Pad, present their controls through one
 * shared button order. A test plugs a single fake HID device with a chosen vendor and product id,
 * builds the manager over it, and takes the pad at index 0. The layout tests then read names,
 * codes and ranges straight away. The mapping tests post raw reports through SendReport, which
 * also drains the ring, and afterwards compare button bytes, hat angle and axis values.
 */
#include <gtest/gtest.h>

#include "PadTestSupport.h"
#include "engine/input/DualShock4Pad.h"
#include "engine/input/Fc30Pad.h"

namespace {

using namespace padtest;

// The position in this table is also the index of the button's state byte, which is what the
// numbers given to Down refer to: 4 is START, 8 LEFT_SHOULDER, 11 A, 12 B, 13 X and 14 Y.
const char* const kSharedLabels[15] = {
    "DPAD_UP",       "DPAD_DOWN",      "DPAD_LEFT",  "DPAD_RIGHT", "START", "BACK", "LEFT_THUMB", "RIGHT_THUMB",
    "LEFT_SHOULDER", "RIGHT_SHOULDER", "BIG_BUTTON", "A",          "B",     "X",    "Y"};
// Codes of the first four buttons, in the order up, down, left, right. The tests expect code 0 for
// the buttons after them.
const uint16_t kDirectionCodes[4] = {4, 8, 1, 2};

// Builds the expected button bytes: count zeros with a 1 at each listed index, so Down(15, {1, 2})
// is down and left held on a 15-button pad. Indexes must be below count, since the subscript is
// unchecked. The comparison is between whole vectors, so a wrong byte count or an extra pressed
// button fails too.
std::vector<uint8_t> Down(size_t count, std::initializer_list<int> bytes)
{
    std::vector<uint8_t> state(count, 0);
    for (int byte : bytes)
        state[size_t(byte)] = 1;
    return state;
}

class NamedPads : public PadFixture {
protected:
    // The device has to be plugged in, and its product string set, before Build, because the pad
    // is looked up right after the manager is constructed, with no Update in between. The result
    // is null if the first pad is absent or is not a HidPad, so callers assert on it before using
    // it.
    HidPad* PlugOne(uint16_t vendorId, uint16_t productId, std::vector<uint8_t> descriptor)
    {
        hid.Plug("/dev/hidraw0", vendorId, productId, std::move(descriptor)).product = u"Product String";
        Build();
        return HidPadAt(0);
    }
};

TEST_F(NamedPads, Fc30ShowsTheSharedLayout)
{
    HidPad* pad = PlugOne(0x2DC8, 0xAB11, Fc30Like());
    // A dynamic_cast of null gives null, so this one assertion covers both a pad that was not
    // created and one of another class.
    ASSERT_NE(dynamic_cast<Fc30Pad*>(pad), nullptr);
    // The expected name differs from the "Product String" the fake device reports, so it cannot
    // have been copied from there.
    EXPECT_STREQ(pad->name.CStr(), "8BITDO FC30");
    EXPECT_STREQ(pad->identifier.CStr(), "2DC8-AB11");
    EXPECT_TRUE(manager->IsConnected(pad));

    ASSERT_EQ(pad->buttons->descriptors.count, 15u);
    for (uint32_t i = 0; i < 15; ++i) {
        EXPECT_STREQ(pad->buttons->descriptors[i].name.CStr(), kSharedLabels[i]);
        EXPECT_EQ(pad->buttons->descriptors[i].code, i < 4 ? kDirectionCodes[i] : 0);
    }
    EXPECT_EQ(pad->buttons->buttons.count, 15u);
    EXPECT_EQ(pad->buttons->hats.count, 1u);

    const char* axisNames[6] = {"LEFT_THUMB_X",  "LEFT_THUMB_Y", "RIGHT_THUMB_X",
                                "RIGHT_THUMB_Y", "LEFT_TRIGGER", "RIGHT_TRIGGER"};
    const uint32_t axisCodes[6] = {17, 18, 33, 34, 24, 40};
    ASSERT_EQ(pad->axes->descriptors.count, 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(pad->axes->descriptors[i].name.CStr(), axisNames[i]);
        EXPECT_EQ(pad->axes->descriptors[i].code, axisCodes[i]);
        // The four thumb axes run from -1 to 1, the two triggers from 0 to 1.
        EXPECT_EQ(pad->axes->descriptors[i].minimum, i < 4 ? -1.0f : 0.0f);
        EXPECT_EQ(pad->axes->descriptors[i].maximum, 1.0f);
    }
}

TEST_F(NamedPads, Fc30MapsItsButtonsAndTurnsXAndYIntoTheDirectionPad)
{
    // A different product id from the layout test, with the same vendor and descriptor; the
    // mapping must hold for it as well.
    HidPad* pad = PlugOne(0x2DC8, 0x2810, Fc30Like());
    ASSERT_NE(pad, nullptr);

    struct Case {
        uint16_t usages; // buttons 1-12 as bits 0-11
        // In the cases, hat 8 lies outside the descriptor's range of 0 to 7 and so means no
        // direction, while 128 is the resting value of x and y.
        uint8_t hat, x, y;
        std::vector<uint8_t> state;
        int32_t angle;
    };
    // Y 0 is up and 255 is down. Angles are in hundredths of a degree and grow from down through
    // right, up and left: down-right is 4500, up 18000, left 27000 and down-left 31500.
    const Case cases[] = {
        {1u << 0, 8, 128, 128, Down(15, {12}), HatCentred}, // usage 1: B
        {1u << 1, 8, 128, 128, Down(15, {11}), HatCentred}, // 2: A
        {1u << 3, 8, 128, 128, Down(15, {14}), HatCentred}, // 4: Y
        {1u << 4, 8, 128, 128, Down(15, {13}), HatCentred}, // 5: X
        {1u << 6, 8, 128, 128, Down(15, {8}), HatCentred},  // 7: left shoulder
        {1u << 7, 8, 128, 128, Down(15, {9}), HatCentred},  // 8: right shoulder
        {1u << 10, 8, 128, 128, Down(15, {5}), HatCentred}, // 11: back
        {1u << 11, 8, 128, 128, Down(15, {4}), HatCentred}, // 12: start
        // Usages 3, 6, 9 and 10 mean nothing on this pad.
        {(1u << 2) | (1u << 5) | (1u << 8) | (1u << 9), 8, 128, 128, Down(15, {}), HatCentred},
        {0, 8, 0, 255, Down(15, {1, 2}), 31500},
        {0, 8, 255, 0, Down(15, {0, 3}), 13500},
        {0, 8, 128, 0, Down(15, {0}), 18000},
        {0, 8, 0, 128, Down(15, {2}), 27000},
        {0, 0, 128, 128, Down(15, {}), HatCentred}, // its hat switch is ignored
        {1u << 1, 8, 255, 255, Down(15, {1, 3, 11}), 4500},
    };
    // One pad runs through the whole table, so a case also proves that the buttons of the case
    // before it were released: byte 12 from the first row must be 0 again in the second.
    for (const Case& c : cases) {
        // The leading 0 stands in for the report ID this descriptor does not use. The usages are
        // split low byte first: usage 12 is 1 << 11, or 0x0800, and is sent as 0x00, 0x08.
        SendReport(pad->handle, {0, uint8_t(c.usages), uint8_t(c.usages >> 8), c.hat, c.x, c.y});
        EXPECT_EQ(Bytes(pad->buttons->buttons), c.state)
            << std::hex << c.usages << " x " << int(c.x) << " y " << int(c.y);
        EXPECT_EQ(pad->buttons->hats[0], c.angle) << std::hex << c.usages << " x " << int(c.x) << " y " << int(c.y);
        // X and Y feed the direction pad alone, so all six axes stay at 0 even when x or y is at 0
        // or 255.
        for (uint32_t axis = 0; axis < 6; ++axis) {
            EXPECT_EQ(pad->axes->values[axis].first, 0.0f);
            EXPECT_EQ(pad->axes->values[axis].second, 0.0f);
        }
    }
}

TEST_F(NamedPads, DualShock4ShowsTheSharedLayoutAndItsAxes)
{
    HidPad* pad = PlugOne(0x054C, 0x09CC, DualShock4Like());
    ASSERT_NE(dynamic_cast<DualShock4Pad*>(pad), nullptr);
    EXPECT_STREQ(pad->name.CStr(), "DualShock4");
    EXPECT_STREQ(pad->identifier.CStr(), "054C-09CC");

    ASSERT_EQ(pad->buttons->descriptors.count, 16u);
    // This pad has 16 buttons, one more than kSharedLabels holds, so the codes are checked over
    // all of them but the names just for the four directions.
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(pad->buttons->descriptors[i].code, i < 4 ? kDirectionCodes[i] : 0);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(pad->buttons->descriptors[i].name.CStr(), kSharedLabels[i]);
    EXPECT_EQ(pad->buttons->buttons.count, 16u);
    EXPECT_EQ(pad->buttons->hats.count, 1u);

    const char* axisNames[6] = {"LEFT_STICK_X",  "LEFT_STICK_Y", "RIGHT_STICK_X",
                                "RIGHT_STICK_Y", "PRESSURE_L2",  "PRESSURE_R2"};
    const uint32_t axisCodes[6] = {17, 18, 33, 34, 24, 40};
    ASSERT_EQ(pad->axes->descriptors.count, 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(pad->axes->descriptors[i].name.CStr(), axisNames[i]);
        EXPECT_EQ(pad->axes->descriptors[i].code, axisCodes[i]);
        EXPECT_EQ(pad->axes->descriptors[i].minimum, i < 4 ? -1.0f : 0.0f);
    }
}

// Report 1: {1, X, Y, Z, Rz, hat | buttons 1-4 << 4, buttons 5-12, buttons 13-14, Rx, Ry}.
std::vector<uint8_t> Ds4Report(uint16_t buttons, uint8_t hat, uint8_t x = 128, uint8_t y = 128, uint8_t z = 128,
                               uint8_t rz = 128, uint8_t rx = 0, uint8_t ry = 0)
{
    // The hat must fit the low nibble, because buttons 1-4 share its byte: button 1 with hat 8
    // gives 0x18. Button 9 is 1 << 8 and becomes 0x10 in the next byte; button 13 is 1 << 12 and
    // becomes 0x01 in the one after.
    return {
        1,  x, y, z, rz, uint8_t(hat | ((buttons & 0x0F) << 4)), uint8_t(buttons >> 4), uint8_t((buttons >> 12) & 0x03),
        rx, ry};
}

TEST_F(NamedPads, DualShock4ButtonsAndHatFollowTheSharedLayout)
{
    HidPad* pad = PlugOne(0x054C, 0x05C4, DualShock4Like());
    ASSERT_NE(pad, nullptr);

    struct Case {
        uint16_t buttons; // usages 1-14 as bits 0-13
        uint8_t hat;
        std::vector<uint8_t> state;
        int32_t angle;
    };
    // The hat drives the direction bytes as well as the angle, which is 18000 minus 4500 per hat
    // step, plus 36000 if negative. Hat 3 gives 4500 with down and right set; hat 6 gives -9000,
    // so 27000, with left set. Usages 7, 8 and 14 set no button byte.
    const Case cases[] = {
        {1u << 0, 8, Down(16, {13}), HatCentred}, // square
        {1u << 1, 8, Down(16, {11}), HatCentred}, // cross: A
        {1u << 2, 8, Down(16, {12}), HatCentred}, // circle
        {1u << 3, 8, Down(16, {14}), HatCentred}, // triangle
        {1u << 4, 8, Down(16, {8}), HatCentred},
        {1u << 5, 8, Down(16, {9}), HatCentred},
        {1u << 8, 8, Down(16, {5}), HatCentred}, // share
        {1u << 9, 8, Down(16, {4}), HatCentred}, // options
        {1u << 10, 8, Down(16, {6}), HatCentred},
        {1u << 11, 8, Down(16, {7}), HatCentred},
        {1u << 12, 8, Down(16, {10}), HatCentred}, // the PS button
        {(1u << 6) | (1u << 7) | (1u << 13), 8, Down(16, {}), HatCentred},
        {0, 0, Down(16, {0}), 18000},
        {0, 3, Down(16, {1, 3}), 4500},
        {1u << 1, 6, Down(16, {2, 11}), 27000},
        // Released: the direction bytes and the hat both return to rest.
        {0, 8, Down(16, {}), HatCentred},
    };
    for (const Case& c : cases) {
        SendReport(pad->handle, Ds4Report(c.buttons, c.hat));
        EXPECT_EQ(Bytes(pad->buttons->buttons), c.state) << std::hex << c.buttons << " hat " << int(c.hat);
        EXPECT_EQ(pad->buttons->hats[0], c.angle) << std::hex << c.buttons << " hat " << int(c.hat);
    }
}

TEST_F(NamedPads, DualShock4SticksAndTriggers)
{
    HidPad* pad = PlugOne(0x04D9, 0xA096, DualShock4Like());
    ASSERT_NE(pad, nullptr);

    SendReport(pad->handle, Ds4Report(0, 8, 0, 255, 128, 255, 128, 0));
    // Each row holds the scaled value, then the value after the dead zone. A stick byte scales as
    // 2 * v / 255 - 1, so 128 gives 1/255, which the dead zone turns into 0. A trigger byte scales
    // as v / 255.
    const float expected[6][2] = {
        {-1.0f, -1.0f},                                     // X
        {1.0f, 1.0f},                                       // Y
        {1.0f / 255.0f, 0.0f},                              // Z
        {1.0f, 1.0f},                                       // Rz
        {128.0f / 255.0f, (128.0f / 255.0f - 0.2f) / 0.8f}, // Rx: 0.502, after the dead zone 0.377
        {0.0f, 0.0f},                                       // Ry
    };
    for (uint32_t axis = 0; axis < 6; ++axis) {
        EXPECT_NEAR(pad->axes->values[axis].first, expected[axis][0], 1e-6f) << axis;
        EXPECT_NEAR(pad->axes->values[axis].second, expected[axis][1], 1e-6f) << axis;
    }
    // The same trigger values as plain decimals, independent of the formula in the table. The
    // wider tolerance covers their rounding: the second is really about 0.37745.
    EXPECT_NEAR(pad->axes->values[4].first, 0.502f, 5e-4f);
    EXPECT_NEAR(pad->axes->values[4].second, 0.377f, 5e-4f);
}

} // namespace
