/*
 * Drives the raw-input and HID calls against a fake device source, so that listing, handles,
 * preparsed data, product strings and report polling can be checked without hardware. The fixture
 * installs the source before a test and takes it out afterwards; the test fills in records,
 * descriptors and device states, calls the public functions and compares the results. A device's
 * state is shared between the source and the files opened on it, so a test can change a device
 * while it is open. Changed records reach the layer when the list is asked for again, which is why
 * tests list before they use a handle or poll.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DescriptorFixtures.h"
#include "platform/hid/HidDeviceFile.h"
#include "platform/hid/HidDeviceRegistry.h"
#include "platform/hid/HidInputReports.h"
#include "platform/hid/RawInputDevices.h"

namespace {

using namespace hidtest;
using hid::HidDeviceRecord;

// All bits set, the value the list and info calls return when they fail. A plain size query
// returns 0, so the two outcomes cannot be mixed up.
constexpr uint32_t kFailed = ~0u;

// What a fake device holds; shared with the files opened on it.
struct FakeDeviceState {
    bool openable = true;
    bool hasProduct = true;
    std::u16string product;
    std::deque<std::vector<uint8_t>> reports; // as the device sends them
    // While set, reads return -1 even if reports are still queued.
    bool failed = false;
    // Counts successful opens only, so a test can tell a file that was kept from one that was
    // opened again.
    int opens = 0;
};

// An open file on a fake device. It holds no data of its own: each call looks at the shared state,
// so a change the test makes takes effect on the next call.
class FakeOpenDevice final : public hid::HidOpenDevice {
public:
    explicit FakeOpenDevice(std::shared_ptr<FakeDeviceState> state) : state_(std::move(state)) {}

    bool ProductString(std::u16string& text) override
    {
        text = state_->product;
        return state_->hasProduct;
    }

    // Gives one report per call, oldest first. The result is -1 for a failed device, 0 when
    // nothing is waiting, and otherwise the number of bytes copied.
    int ReadReport(uint8_t* buffer, size_t capacity) override
    {
        if (state_->failed)
            return -1;
        if (state_->reports.empty())
            return 0;
        // Taken as a copy, because pop_front destroys the queued element before its bytes are
        // used.
        const std::vector<uint8_t> report = state_->reports.front();
        state_->reports.pop_front();
        // A report longer than the buffer is cut, and its tail is lost because the report has
        // already left the queue.
        const size_t n = std::min(capacity, report.size());
        std::copy(report.begin(), report.begin() + n, buffer);
        return int(n);
    }

private:
    std::shared_ptr<FakeDeviceState> state_;
};

// Stands in for the system's device list. The three containers are independent: a path can have a
// record without a descriptor, which makes the descriptor read fail, or without a state, which
// makes Open fail.
class FakeSource final : public hid::HidDeviceSource {
public:
    std::vector<HidDeviceRecord> records;
    std::map<std::string, std::vector<uint8_t>> descriptors;
    std::map<std::string, std::shared_ptr<FakeDeviceState>> devices;
    // Goes up on failed reads too, since it is raised before the lookup.
    int descriptorReads = 0;

    std::vector<HidDeviceRecord> Enumerate() override { return records; }

    bool ReadReportDescriptor(const std::string& path, std::vector<uint8_t>& descriptor) override
    {
        ++descriptorReads;
        const auto found = descriptors.find(path);
        if (found == descriptors.end())
            return false;
        descriptor = found->second;
        return true;
    }

    // Returns null for a path without a state and for one marked not openable; neither counts as
    // an open.
    std::unique_ptr<hid::HidOpenDevice> Open(const std::string& path) override
    {
        const auto found = devices.find(path);
        if (found == devices.end() || !found->second->openable)
            return nullptr;
        ++found->second->opens;
        return std::make_unique<FakeOpenDevice>(found->second);
    }

    // Creates the state on first use, which also makes the path openable. The state is never
    // replaced later, so a reference kept by a test stays good for the life of the source, across
    // unplugging and reopening.
    FakeDeviceState& Device(const std::string& path)
    {
        auto& state = devices[path];
        if (state == nullptr)
            state = std::make_shared<FakeDeviceState>();
        return *state;
    }
};

// The fields are path, vendor, product, version, usage page and usage. On page 1, usage 5 is a
// game pad, 4 a joystick, 6 a keyboard and 2 a mouse.
const HidDeviceRecord kPad = {"/dev/hidraw3", 0x1234, 0xABCD, 0x0110, 1, 5};
const HidDeviceRecord kJoystick = {"/dev/hidraw4", 0x2222, 0x0001, 0x0100, 1, 4};
const HidDeviceRecord kKeyboard = {"/dev/hidraw0", 0x1111, 0x0001, 0x0100, 1, 6};
const HidDeviceRecord kMouse = {"/dev/hidraw1", 0x1111, 0x0002, 0x0100, 1, 2};
// Has the same page and usage as kPad, so only the query on vendor and product can tell the two
// apart.
const HidDeviceRecord kXInputPad = {"/dev/hidraw5", 0x7777, 0x0001, 0x0100, 1, 5};
const HidDeviceRecord kVendor = {"/dev/hidraw6", 0x3333, 0x0002, 0x0100, 0xFF00, 1};

// The context is an int that counts the calls, which lets a test prove that the query was really
// asked.
bool ClaimsXInputPad(void* context, uint16_t vendorId, uint16_t productId)
{
    ++*static_cast<int*>(context);
    return vendorId == 0x7777 && productId == 0x0001;
}

struct Delivered {
    HANDLE device;
    std::vector<uint8_t> report;
};

// Copies the bytes into the vector passed as context, so a test can compare them after the poll
// has returned.
void Collect(void* context, HANDLE device, const uint8_t* report, uint32_t length)
{
    static_cast<std::vector<Delivered>*>(context)->push_back({device, {report, report + length}});
}

// Holds the fake source and the two-step calls the tests share. The source is a member, so it must
// be taken out of the layer in TearDown, before the fixture is destroyed.
class RawInputDevices : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetHidDeviceSource(&source_); }

    void TearDown() override
    {
        SetXInputServedQuery(nullptr, nullptr);
        // If the source found at SetUp has this fixture's own address, putting it back would leave
        // the layer pointing at an object about to be destroyed, so null is set instead.
        SetHidDeviceSource(previous_ == &source_ ? nullptr : previous_);
    }

    // Asks for the count with a null buffer, then fetches that many entries. With no devices the
    // second call is skipped and the list is empty. Calling this also makes the layer look at the
    // source's records again.
    std::vector<RAWINPUTDEVICELIST> List()
    {
        uint32_t count = 0;
        EXPECT_EQ(GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)), 0u);
        std::vector<RAWINPUTDEVICELIST> list(count);
        if (count != 0) {
            EXPECT_EQ(GetRawInputDeviceList(list.data(), &count, sizeof(RAWINPUTDEVICELIST)), count);
        }
        return list;
    }

    // Lists afresh and returns the first entry with this path, or null. Collections of one device
    // share a path, so tests that need the second one index the result of List instead.
    HANDLE HandleOf(const std::string& path)
    {
        for (const RAWINPUTDEVICELIST& entry : List()) {
            if (Name(entry.hDevice) == path)
                return entry.hDevice;
        }
        return nullptr;
    }

    // Returns an empty string when the layer refuses the handle. The size it reports counts the
    // terminator, which is checked and then dropped so that the result compares equal to a plain
    // path.
    std::string Name(HANDLE device)
    {
        uint32_t size = 0;
        if (GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, nullptr, &size) != 0)
            return {};
        // Filled with a visible character, so the terminator found below must have been written by
        // the call.
        std::string name(size, '?');
        EXPECT_EQ(GetRawInputDeviceInfoA(device, RIDI_DEVICENAME, name.data(), &size), size);
        EXPECT_EQ(name.back(), '\0');
        name.pop_back();
        return name;
    }

    bool Info(HANDLE device, RID_DEVICE_INFO& info)
    {
        info = {};
        // The structure has to carry its own size before the call; a zero there is refused, as
        // ListAndInfoFollowTheSizeProtocol shows.
        info.cbSize = sizeof(info);
        uint32_t size = sizeof(info);
        return GetRawInputDeviceInfoA(device, RIDI_DEVICEINFO, &info, &size) == sizeof(info);
    }

    // Size first, then the block, as the pad code reads it.
    std::vector<uint8_t> PreparsedOf(HANDLE device)
    {
        uint32_t size = 0;
        // An empty block tells the caller that the layer has no preparsed data for this handle.
        if (GetRawInputDeviceInfoA(device, RIDI_PREPARSEDDATA, nullptr, &size) != 0)
            return {};
        std::vector<uint8_t> block(size);
        EXPECT_EQ(GetRawInputDeviceInfoA(device, RIDI_PREPARSEDDATA, block.data(), &size), size);
        return block;
    }

    FakeSource source_;
    hid::HidDeviceSource* previous_ = nullptr;
};

TEST_F(RawInputDevices, ListsHidCollectionsButNotKeyboardsMiceOrXInputPads)
{
    source_.records = {kKeyboard, kPad, kMouse, kXInputPad, kJoystick, kVendor};
    struct Expected {
        const char* path;
        uint16_t vendor, product, version, page, usage;
    };
    // Compares by position as well as by content: the layer has to keep the source's order, with
    // the filtered records simply left out.
    auto check = [&](const std::vector<Expected>& expected) {
        const std::vector<RAWINPUTDEVICELIST> list = List();
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].dwType, RIM_TYPEHID);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(list[i].hDevice) & 1, 1u) << "handles are odd";
            EXPECT_EQ(Name(list[i].hDevice), expected[i].path);
            RID_DEVICE_INFO info;
            ASSERT_TRUE(Info(list[i].hDevice, info));
            EXPECT_EQ(info.dwType, RIM_TYPEHID);
            EXPECT_EQ(info.hid.dwVendorId, expected[i].vendor);
            EXPECT_EQ(info.hid.dwProductId, expected[i].product);
            EXPECT_EQ(info.hid.dwVersionNumber, expected[i].version);
            EXPECT_EQ(info.hid.usUsagePage, expected[i].page);
            EXPECT_EQ(info.hid.usUsage, expected[i].usage);
        }
    };
    check({{"/dev/hidraw3", 0x1234, 0xABCD, 0x0110, 1, 5},
           {"/dev/hidraw5", 0x7777, 0x0001, 0x0100, 1, 5},
           {"/dev/hidraw4", 0x2222, 0x0001, 0x0100, 1, 4},
           {"/dev/hidraw6", 0x3333, 0x0002, 0x0100, 0xFF00, 1}});

    int asked = 0;
    // With the query in place the same records give three entries instead of four; the keyboard
    // and mouse were already missing.
    SetXInputServedQuery(&ClaimsXInputPad, &asked);
    check({{"/dev/hidraw3", 0x1234, 0xABCD, 0x0110, 1, 5},
           {"/dev/hidraw4", 0x2222, 0x0001, 0x0100, 1, 4},
           {"/dev/hidraw6", 0x3333, 0x0002, 0x0100, 0xFF00, 1}});
    EXPECT_GT(asked, 0);
}

// Tests the filter as a plain function, with no source installed. Page 1 usages 2, 6 and 7 are
// dropped whether or not there is a query, while the other pages pass. A query removes a record
// only when it claims it: kPad stays listed with the query set.
TEST(HidListingRule, DecidesOnTheRecordAlone)
{
    struct Case {
        HidDeviceRecord record;
        bool withQuery, listed;
    };
    const Case cases[] = {
        {kPad, false, true},          {kPad, true, true},
        {kXInputPad, false, true},    {kXInputPad, true, false},
        {kKeyboard, false, false},    {kMouse, false, false},
        {{"k", 1, 1, 0, 1, 7}, false, false}, // keypad
        {{"c", 1, 1, 0, 0x0C, 1}, false, true}, // consumer control
        {kVendor, true, true},
    };
    for (const Case& c : cases) {
        int asked = 0;
        EXPECT_EQ(hid::IsListedHidDevice(c.record, c.withQuery ? &ClaimsXInputPad : nullptr, &asked), c.listed)
            << c.record.path << " " << c.withQuery;
    }
}

TEST_F(RawInputDevices, ListAndInfoFollowTheSizeProtocol)
{
    source_.records = {kPad, kJoystick};
    // Room for one entry while two devices are listed: the call must fail and still write the
    // needed count.
    uint32_t count = 1;
    RAWINPUTDEVICELIST one[1];
    EXPECT_EQ(GetRawInputDeviceList(one, &count, sizeof(RAWINPUTDEVICELIST)), kFailed);
    EXPECT_EQ(count, 2u) << "the count needed";
    // An entry size other than the structure's own is refused, even though count now holds the
    // right number.
    EXPECT_EQ(GetRawInputDeviceList(one, &count, sizeof(RAWINPUTDEVICELIST) + 4), kFailed);
    EXPECT_EQ(GetRawInputDeviceList(one, nullptr, sizeof(RAWINPUTDEVICELIST)), kFailed);

    const HANDLE pad = HandleOf("/dev/hidraw3");
    ASSERT_NE(pad, nullptr);
    // The name in UTF-16, counted in characters with the terminator.
    uint32_t size = 0;
    ASSERT_EQ(GetRawInputDeviceInfoW(pad, RIDI_DEVICENAME, nullptr, &size), 0u);
    // The path has 12 characters, and the terminator makes 13. A size in bytes would have been 26.
    EXPECT_EQ(size, 13u);
    char16_t shortName[4];
    uint32_t shortSize = 4;
    EXPECT_EQ(GetRawInputDeviceInfoW(pad, RIDI_DEVICENAME, shortName, &shortSize), kFailed);
    EXPECT_EQ(shortSize, 13u);
    std::u16string name(size, u'?');
    ASSERT_EQ(GetRawInputDeviceInfoW(pad, RIDI_DEVICENAME, name.data(), &size), 13u);
    // Built with an explicit length of 13, so the terminator takes part in the comparison.
    EXPECT_EQ(name, std::u16string(u"/dev/hidraw3", 13));

    RID_DEVICE_INFO info{};
    size = 0;
    EXPECT_EQ(GetRawInputDeviceInfoA(pad, RIDI_DEVICEINFO, nullptr, &size), 0u);
    // Two 4-byte fields, cbSize and dwType, followed by a 24-byte union.
    EXPECT_EQ(size, 32u);
    info.cbSize = 0; // the caller must say which structure it passes
    EXPECT_EQ(GetRawInputDeviceInfoA(pad, RIDI_DEVICEINFO, &info, &size), kFailed);
    EXPECT_EQ(GetRawInputDeviceInfoA(pad, 0x20000001u, &info, &size), kFailed) << "an unknown command";
    EXPECT_EQ(GetRawInputDeviceInfoA(pad, RIDI_DEVICEINFO, &info, nullptr), kFailed);
    // The value is even, and the handles the layer gives out are odd, so it cannot match a real
    // one by chance.
    EXPECT_EQ(GetRawInputDeviceInfoA(reinterpret_cast<HANDLE>(uintptr_t(0x1000)), RIDI_DEVICEINFO, nullptr, &size),
              kFailed)
        << "a handle the layer never gave";
}

TEST_F(RawInputDevices, HandlesLastWhileTheDeviceStaysAndAreNewWhenItReturns)
{
    source_.records = {kPad, kJoystick};
    const HANDLE pad = HandleOf("/dev/hidraw3");
    const HANDLE joystick = HandleOf("/dev/hidraw4");
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(pad, joystick);

    source_.records = {kJoystick};
    // This lookup comes first because it lists again; that is how the layer learns that the pad
    // has gone. The joystick has moved from second place to first and must still keep its handle.
    EXPECT_EQ(HandleOf("/dev/hidraw4"), joystick);
    RID_DEVICE_INFO info;
    EXPECT_FALSE(Info(pad, info)) << "the unplugged pad's handle is gone";

    // The record is identical to the earlier one, so the new handle has to come from the gap in
    // between and not from any change in the data.
    source_.records = {kPad, kJoystick};
    const HANDLE again = HandleOf("/dev/hidraw3");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, pad) << "a device that comes back is a new device";
    EXPECT_EQ(HandleOf("/dev/hidraw4"), joystick);
}

TEST_F(RawInputDevices, PreparsedDataComesFromTheReportDescriptor)
{
    source_.records = {kPad, kJoystick};
    source_.descriptors[kPad.path] = kGamePad;
    source_.descriptors[kJoystick.path] = {0x05, 0x01, 0x09, 0x04, 0xA1, 0x01, 0xFE}; // a long item
    const HANDLE pad = HandleOf(kPad.path);
    std::vector<uint8_t> block = PreparsedOf(pad);
    HIDP_CAPS caps{};
    ASSERT_EQ(HidP_GetCaps(AsPreparsed(block), &caps), HIDP_STATUS_SUCCESS);
    // The twelve buttons form one range and so one capability, while the hat and four axes take
    // one value capability each.
    EXPECT_EQ(caps.NumberInputButtonCaps, 1);
    EXPECT_EQ(caps.NumberInputValueCaps, 5);
    EXPECT_EQ(caps.InputReportByteLength, 8);
    // Taken after the first block was fetched, so it already includes the reading that made it.
    // Two more fetches with a listing between them must not add to it.
    const int reads = source_.descriptorReads;
    PreparsedOf(pad);
    HandleOf(kPad.path); // enumerates again
    PreparsedOf(pad);
    EXPECT_EQ(source_.descriptorReads, reads) << "made once per device, not once per report";

    // A descriptor that is refused, or cannot be read at all, gives no preparsed data.
    uint32_t size = 0;
    // The joystick's descriptor ends in 0xFE, the long item prefix, which the parser refuses.
    EXPECT_EQ(GetRawInputDeviceInfoA(HandleOf(kJoystick.path), RIDI_PREPARSEDDATA, nullptr, &size), kFailed);
    source_.records.push_back(kVendor);
    // No descriptor was registered for this path, so the source itself returns false.
    EXPECT_EQ(GetRawInputDeviceInfoA(HandleOf(kVendor.path), RIDI_PREPARSEDDATA, nullptr, &size), kFailed);
}

// One path with two records: both collections come from one descriptor, and each record must be
// matched with the collection that has its page and usage. The names are equal, so the handles are
// what keeps them apart.
TEST_F(RawInputDevices, EachCollectionOfADeviceHasItsOwnHandleAndCapabilities)
{
    const HidDeviceRecord pad = {"/dev/hidraw7", 0x4444, 0x0001, 0x0100, 1, 5};
    const HidDeviceRecord vendor = {"/dev/hidraw7", 0x4444, 0x0001, 0x0100, 0xFF00, 1};
    source_.records = {pad, vendor};
    source_.descriptors[pad.path] = kPadAndVendor;
    const std::vector<RAWINPUTDEVICELIST> list = List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].hDevice, list[1].hDevice);
    EXPECT_EQ(Name(list[0].hDevice), Name(list[1].hDevice));

    std::vector<uint8_t> padBlock = PreparsedOf(list[0].hDevice);
    std::vector<uint8_t> vendorBlock = PreparsedOf(list[1].hDevice);
    HIDP_CAPS caps{};
    ASSERT_EQ(HidP_GetCaps(AsPreparsed(padBlock), &caps), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(caps.UsagePage, 1);
    EXPECT_EQ(caps.NumberInputButtonCaps, 1);
    EXPECT_EQ(caps.NumberInputValueCaps, 0);
    ASSERT_EQ(HidP_GetCaps(AsPreparsed(vendorBlock), &caps), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(caps.UsagePage, 0xFF00);
    EXPECT_EQ(caps.NumberInputButtonCaps, 0);
    EXPECT_EQ(caps.NumberInputValueCaps, 1);
}

TEST_F(RawInputDevices, TwoPadsBehindOneDeviceAreTwoPads)
{
    // An adapter for two pads: two game-pad collections, 8 buttons on report 1 and 4 on report 2.
    const std::vector<uint8_t> twoPads = {
        0x05, 0x01, 0x09, 0x05, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x09, 0x19, 0x01, 0x29, 0x08, 0x15, 0x00,
        0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0xC0, //
        0x05, 0x01, 0x09, 0x05, 0xA1, 0x01, 0x85, 0x02, 0x05, 0x09, 0x19, 0x01, 0x29, 0x04, 0x95, 0x04,
        0x81, 0x02, 0x81, 0x03, 0xC0,
    };
    // Both records are the same in every field, so only their order can link them to the first and
    // second collection of the descriptor.
    const HidDeviceRecord pad = {"/dev/hidraw8", 0x5555, 0x0002, 0x0100, 1, 5};
    source_.records = {pad, pad};
    source_.descriptors[pad.path] = twoPads;
    // The pad on report 2 speaks first. The leading ID byte, not the order of the handles, must
    // decide who gets which report.
    source_.Device(pad.path).reports = {{2, 0x09}, {1, 0x81}};
    const std::vector<RAWINPUTDEVICELIST> list = List();
    ASSERT_EQ(list.size(), 2u);
    ASSERT_NE(list[0].hDevice, list[1].hDevice);

    std::vector<uint8_t> first = PreparsedOf(list[0].hDevice);
    std::vector<uint8_t> second = PreparsedOf(list[1].hDevice);
    HIDP_BUTTON_CAPS buttons{};
    uint16_t length = 1;
    ASSERT_EQ(HidP_GetButtonCaps(HidP_Input, &buttons, &length, AsPreparsed(first)), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(buttons.Range.UsageMax, 8);
    ASSERT_EQ(HidP_GetButtonCaps(HidP_Input, &buttons, &length, AsPreparsed(second)), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(buttons.Range.UsageMax, 4);
    // Listing again with two identical records must not swap or renew the handles.
    EXPECT_EQ(List()[1].hDevice, list[1].hDevice) << "each keeps its handle";

    std::vector<Delivered> delivered;
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).reports, 2u);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].device, list[1].hDevice);
    EXPECT_EQ(delivered[0].report, (std::vector<uint8_t>{2, 0x09}));
    EXPECT_EQ(delivered[1].device, list[0].hDevice);
}

TEST_F(RawInputDevices, ProductStringComesThroughTheOpenedDevice)
{
    source_.records = {kPad};
    source_.Device(kPad.path).product = u"Pad \U0001F3AE Pro";
    uint16_t buffer[128];
    const HANDLE file = OpenHidDeviceFile(u"/dev/hidraw3");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(HidD_GetProductString(file, buffer, sizeof(buffer)));
    // Ten UTF-16 units and a terminator: the emoji outside the basic plane takes two units.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer)), u"Pad \U0001F3AE Pro");

    // Cut to the room, never through a surrogate pair: 6 bytes hold two units and the terminator.
    ASSERT_TRUE(HidD_GetProductString(file, buffer, 6));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer)), u"Pa");
    ASSERT_TRUE(HidD_GetProductString(file, buffer, 12)); // room for 5: "Pad " and half the pair
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer)), u"Pad ");
    // One byte cannot hold even the two-byte terminator.
    EXPECT_FALSE(HidD_GetProductString(file, buffer, 1));

    // The file is still open here, so the failure shows that the string is asked of the device on
    // each call.
    source_.Device(kPad.path).hasProduct = false;
    EXPECT_FALSE(HidD_GetProductString(file, buffer, sizeof(buffer)));
    CloseHidDeviceFile(file);
    // The device has a product string again, so the next failure can only come from the closed
    // handle.
    source_.Device(kPad.path).hasProduct = true;
    EXPECT_FALSE(HidD_GetProductString(file, buffer, sizeof(buffer))) << "a closed handle";

    source_.Device(kPad.path).openable = false;
    EXPECT_EQ(OpenHidDeviceFile(u"/dev/hidraw3"), nullptr);
    // The previous path is known but cannot be opened, while this one has no state at all; both
    // must give null.
    EXPECT_EQ(OpenHidDeviceFile(u"/dev/hidraw9"), nullptr);
}

TEST_F(RawInputDevices, PadReportsArriveWithTheirIdByteAndFullLength)
{
    const HidDeviceRecord multi = {"/dev/hidraw7", 0x4444, 0x0001, 0x0100, 1, 5};
    const HidDeviceRecord multiVendor = {"/dev/hidraw7", 0x4444, 0x0001, 0x0100, 0xFF00, 1};
    source_.records = {kPad, kVendor, multi, multiVendor};
    source_.descriptors[kPad.path] = kGamePad;
    source_.descriptors[kVendor.path] = kPadAndVendor;
    source_.descriptors[multi.path] = kPadAndVendor;
    // Unnumbered reports come without the ID byte; the second one is short.
    source_.Device(kPad.path).reports = {{1, 0, 8, 10, 20, 30, 40}, {3, 0}};
    // This path can be opened and has a report waiting, so an open count of 0 below is the layer's
    // choice and not a failed open.
    source_.Device(kVendor.path).reports = {{2, 99}};
    // The first report carries ID 2, which belongs to the vendor collection, and must be dropped.
    // The second starts with the pad's ID 1 and is passed on unchanged.
    source_.Device(multi.path).reports = {{2, 99}, {1, 0x80}};
    const HANDLE pad = HandleOf(kPad.path);
    const HANDLE multiPad = List()[2].hDevice;

    std::vector<Delivered> delivered;
    const HidPollResult result = PollHidInputReports(&Collect, &delivered);
    // Two reports from kPad and one from the multi-collection pad.
    EXPECT_EQ(result.reports, 3u);
    EXPECT_EQ(result.devicesLost, 0u);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].device, pad);
    // The seven bytes sent gain a leading 0 in place of the report ID, which makes the eight bytes
    // of InputReportByteLength.
    EXPECT_EQ(delivered[0].report, (std::vector<uint8_t>{0, 1, 0, 8, 10, 20, 30, 40}));
    EXPECT_EQ(delivered[1].device, pad);
    // The two bytes sent follow the 0, and zeros fill the report up to eight.
    EXPECT_EQ(delivered[1].report, (std::vector<uint8_t>{0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(delivered[2].device, multiPad) << "the vendor collection's report stays behind";
    EXPECT_EQ(delivered[2].report, (std::vector<uint8_t>{1, 0x80}));
    EXPECT_EQ(source_.Device(kVendor.path).opens, 0) << "not a pad";

    // What the layer delivers, the parser reads.
    std::vector<uint8_t> block = PreparsedOf(pad);
    uint32_t x = 0;
    ASSERT_EQ(HidP_GetUsageValue(HidP_Input, 1, 0, 0x30, &x, AsPreparsed(block),
                                 reinterpret_cast<const char*>(delivered[0].report.data()), 8),
              HIDP_STATUS_SUCCESS);
    // X starts at bit 32, which is byte 4 of the delivered report: 0, 1, 0, 8, then 10.
    EXPECT_EQ(x, 10u);
}

TEST_F(RawInputDevices, ALostPadIsReportedAndNotOpenedAgainBeforeTheNextEnumeration)
{
    source_.records = {kPad};
    source_.descriptors[kPad.path] = kGamePad;
    FakeDeviceState& device = source_.Device(kPad.path);
    device.reports = {{1, 0, 8, 0, 0, 0, 0}};
    // The lookup is made for its side effect: the layer must have listed the pad before a poll can
    // read it.
    HandleOf(kPad.path);
    std::vector<Delivered> delivered;
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).reports, 1u);

    device.failed = true;
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).devicesLost, 1u);
    // The device works again and has a report ready, so reading nothing shows that the layer does
    // not go back to it yet.
    device.failed = false;
    device.reports = {{2, 0, 8, 0, 0, 0, 0}};
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).reports, 0u);
    EXPECT_EQ(device.opens, 1);

    source_.records = {};
    // The empty list has to be seen before the record returns; otherwise the layer would not
    // notice that the pad was away.
    HandleOf(kPad.path); // unplugged
    source_.records = {kPad};
    const HANDLE again = HandleOf(kPad.path); // and back
    delivered.clear();
    // The report queued while the pad was given up is still in the fake's queue and arrives
    // through the second open.
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).reports, 1u);
    EXPECT_EQ(device.opens, 2);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].device, again);
}

// The queue is longer than the limit per device, so one poll must stop at the limit and leave the
// rest for later. The count of 200 has to stay above kMaxReportsPerDevice for this to prove
// anything.
TEST_F(RawInputDevices, AFloodingPadCannotHoldThePoll)
{
    source_.records = {kPad};
    source_.descriptors[kPad.path] = kGamePad;
    source_.Device(kPad.path).reports.assign(200, std::vector<uint8_t>{1, 0, 8, 0, 0, 0, 0});
    HandleOf(kPad.path);
    std::vector<Delivered> delivered;
    EXPECT_EQ(PollHidInputReports(&Collect, &delivered).reports, hid::HidReportPoller::kMaxReportsPerDevice);
    EXPECT_EQ(source_.Device(kPad.path).reports.size(), 200u - hid::HidReportPoller::kMaxReportsPerDevice);
}

} // namespace
