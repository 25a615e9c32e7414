/*
 * Turns HID input reports into button, hat and axis state. HidPad::Init fetches the preparsed data
 * once and lets each interface copy the capabilities it needs; those kept capabilities fix the
 * order of state bytes and axes. Per report, HidButtons::ProcessReport resets the state and then
 * sets what is pressed, while HidAxes works in two steps, ReadRawValues and then Normalise.
 * IsHatSwitch decides which side a value belongs to, so both InitFromCaps methods must use the
 * same test or a value would be lost or shown twice.
 */
#include "engine/input/HidPad.h"

#include <algorithm>
#include <cstring>

#include "engine/input/PadLayout.h"

namespace {

constexpr USAGE kGenericDesktopPage = 0x01;
constexpr USAGE kHatSwitchUsage = 0x39;

// The codes of a hat's four bytes, in byte order (up, down, left, right).
constexpr uint16_t kHatCodes[4] = {kPadCodeUp, kPadCodeDown, kPadCodeLeft, kPadCodeRight};

USAGE FirstUsage(const HIDP_BUTTON_CAPS& caps)
{
    return caps.IsRange ? caps.Range.UsageMin : caps.NotRange.Usage;
}

// Usages a button capability covers; 0 for a reversed range.
uint32_t UsageSpan(const HIDP_BUTTON_CAPS& caps)
{
    if (!caps.IsRange)
        return 1;
    // Usages 1 to 12 give 12. The sum is done in 32 bits, so a range of 0 to 65535 gives 65536
    // instead of wrapping to 0.
    return caps.Range.UsageMax >= caps.Range.UsageMin ? uint32_t(caps.Range.UsageMax - caps.Range.UsageMin) + 1 : 0;
}

USAGE ValueUsage(const HIDP_VALUE_CAPS& caps)
{
    return caps.IsRange ? caps.Range.UsageMin : caps.NotRange.Usage;
}

bool IsHatSwitch(const HIDP_VALUE_CAPS& caps)
{
    // A difference of 7 means eight positions, whether numbered 0 to 7 or 1 to 8. The 64-bit
    // subtraction cannot overflow on extreme limits.
    return caps.UsagePage == kGenericDesktopPage && ValueUsage(caps) == kHatSwitchUsage &&
           int64_t(caps.LogicalMax) - caps.LogicalMin == 7;
}

// The input value capabilities of a collection: those read land in out; false when the query fails.
bool ReadValueCaps(const HIDP_CAPS& caps, PHIDP_PREPARSED_DATA preparsed, FixedArray<HIDP_VALUE_CAPS>& out,
                   uint32_t& read)
{
    read = 0;
    out.Resize(caps.NumberInputValueCaps);
    if (out.count != caps.NumberInputValueCaps)
        return false;
    // A device without input values is valid, so this succeeds without asking the parser.
    if (out.count == 0)
        return true;
    uint16_t length = uint16_t(out.count);
    if (HidP_GetValueCaps(HidP_Input, out.items, &length, preparsed) != HIDP_STATUS_SUCCESS)
        return false;
    read = std::min<uint32_t>(length, out.count);
    return true;
}

} // namespace

HidButtons::HidButtons(InputDevice* owner) : ButtonsInterface(owner)
{
    name = String("BUTTONS");
}

bool HidButtons::InitFromCaps(const HIDP_CAPS& caps, PHIDP_PREPARSED_DATA preparsed)
{
    buttonCaps.Clear();
    hatCaps.Clear();
    uint64_t buttonTotal = 0;
    uint64_t usageTotal = 0;

    FixedArray<HIDP_BUTTON_CAPS> all;
    all.Resize(caps.NumberInputButtonCaps);
    if (all.count != caps.NumberInputButtonCaps)
        return false;
    uint16_t length = uint16_t(all.count);
    if (all.count != 0 && HidP_GetButtonCaps(HidP_Input, all.items, &length, preparsed) != HIDP_STATUS_SUCCESS)
        return false;
    for (uint32_t i = 0; i < length && i < all.count; ++i) {
        uint32_t span = UsageSpan(all[i]);
        // HidP_GetUsagesEx reports usages of every page, so its buffer must have room for all of
        // them, while only Button-page usages get a state byte.
        usageTotal += span;
        if (all[i].UsagePage == kButtonPage) {
            buttonTotal += span;
            buttonCaps.Append(all[i]);
        }
    }

    FixedArray<HIDP_VALUE_CAPS> values;
    uint32_t valueCount;
    if (!ReadValueCaps(caps, preparsed, values, valueCount))
        return false;
    for (uint32_t i = 0; i < valueCount; ++i) {
        if (IsHatSwitch(values[i])) {
            buttonTotal += 4;
            hatCaps.Append(values[i]);
        }
    }

    // Far beyond any pad: capabilities that claim more are not sized into buffers.
    constexpr uint64_t kMostUsages = 1u << 20;
    // The totals are 64-bit so that this comparison sees their true size before they are narrowed
    // below.
    if (usageTotal > kMostUsages || buttonTotal > kMostUsages)
        return false;
    buttonCount = uint32_t(buttonTotal);
    usageCount = uint32_t(usageTotal);
    usageBuffer.Resize(usageCount);
    if (usageBuffer.count != usageCount)
        return false;
    if (usageCount != 0)
        memset(static_cast<void*>(usageBuffer.items), 0, usageCount * sizeof(USAGE_AND_PAGE));

    // The layout comes first because the reset works on the arrays it sizes.
    BuildLayout();
    Reset();
    return true;
}

bool HidButtons::ProcessReport(const uint8_t* report, uint32_t length, PHIDP_PREPARSED_DATA preparsed)
{
    uint32_t listed = usageBuffer.count;
    const char* bytes = reinterpret_cast<const char*>(report);
    // listed goes in as the buffer's capacity and comes back as the number of pressed usages.
    // Returning here on failure leaves the previous state standing.
    if (HidP_GetUsagesEx(HidP_Input, 0, usageBuffer.items, &listed, preparsed, bytes, length) != HIDP_STATUS_SUCCESS)
        return false;
    // This must precede the hat loop: it resets the hats as well, and would wipe directions
    // already set.
    SetPressedUsages(usageBuffer.items, std::min(listed, usageBuffer.count));

    // A hat outside its logical range is centred (its null state) and stays as the reset left it.
    for (uint32_t hat = hatCaps.count; hat-- > 0;) {
        const HIDP_VALUE_CAPS& caps = hatCaps[hat];
        uint32_t value = 0;
        if (HidP_GetUsageValue(HidP_Input, caps.UsagePage, 0, ValueUsage(caps), &value, preparsed, bytes, length) !=
            HIDP_STATUS_SUCCESS)
            continue;
        if (int64_t(value) < caps.LogicalMin || int64_t(value) > caps.LogicalMax)
            continue;
        int64_t position = int64_t(value) - caps.LogicalMin; // 0 up, then clockwise in eighths
        // Diagonals belong to two directions. With a logical minimum of 1, value 2 is position 1
        // and sets up and right; value 8 is position 7 and sets up and left.
        bool up = position == 0 || position == 1 || position == 7;
        bool right = position >= 1 && position <= 3;
        bool down = position >= 3 && position <= 5;
        bool left = position >= 5 && position <= 7;
        SetHat(hat, up, down, left, right, HatAngle(up, down, left, right));
    }
    return true;
}

void HidButtons::BuildLayout()
{
    descriptors.Resize(buttonCount);
    for (uint32_t i = 0; i < descriptors.count; ++i) {
        descriptors[i].name = String::Format("B%u", i);
        descriptors[i].code = 0;
    }
    // buttonCount already includes four bytes per hat, so the hats fill the tail. Twelve buttons
    // and one hat make 16 bytes: B0 to B11 are buttons, and B12 to B15 get the hat codes.
    uint32_t firstHatByte = buttonCount - 4 * hatCaps.count;
    for (uint32_t i = firstHatByte; i < descriptors.count; ++i)
        descriptors[i].code = kHatCodes[(i - firstHatByte) % 4];
    ResizeFilled(buttons, buttonCount, uint8_t(0));
    ResizeFilled(hats, hatCaps.count, HatCentred);
}

void HidButtons::SetPressedUsages(const USAGE_AND_PAGE* usages, uint32_t count)
{
    Reset();
    for (uint32_t k = count; k-- > 0;) {
        const USAGE_AND_PAGE& pressed = usages[k];
        if (pressed.UsagePage != kButtonPage)
            continue;
        // Walks the capabilities in the order they were kept, adding up the spans of those passed
        // over. With ranges 1 to 10 and 13 to 14, usage 14 lands on 10 + 1 = 11. If ranges
        // overlap, the first match takes the usage.
        uint32_t first = 0; // state byte of the capability's lowest usage
        for (const HIDP_BUTTON_CAPS& caps : buttonCaps) {
            uint32_t span = UsageSpan(caps);
            USAGE lowest = FirstUsage(caps);
            if (pressed.Usage >= lowest && uint32_t(pressed.Usage - lowest) < span) {
                uint32_t index = first + (pressed.Usage - lowest);
                // BuildLayout is virtual, so the state array need not be as long as the
                // capabilities suggest.
                if (index < buttons.count)
                    buttons[index] = 1;
                break;
            }
            first += span;
        }
    }
}

void HidButtons::SetHat(uint32_t hat, bool up, bool down, bool left, bool right, int32_t angle)
{
    // With 16 bytes and two hats, hat 0 starts at byte 8 and hat 1 at byte 12.
    uint32_t first = buttonCount - 4 * hatCaps.count + 4 * hat;
    if (hat >= hats.count || first + 4 > buttons.count)
        return;
    buttons[first] = up;
    buttons[first + 1] = down;
    buttons[first + 2] = left;
    buttons[first + 3] = right;
    hats[hat] = angle;
}

HidAxes::HidAxes(InputDevice* owner) : AxesInterface(owner)
{
    name = String("AXES");
}

bool HidAxes::InitFromCaps(const HIDP_CAPS& caps, PHIDP_PREPARSED_DATA preparsed)
{
    valueCaps.Clear();
    rawValues.Clear();
    FixedArray<HIDP_VALUE_CAPS> values;
    uint32_t valueCount;
    if (!ReadValueCaps(caps, preparsed, values, valueCount))
        return false;
    for (uint32_t i = 0; i < valueCount; ++i) {
        if (!IsHatSwitch(values[i]))
            valueCaps.Append(values[i]);
    }
    // Sorting makes axis numbers independent of the parser's listing order: on one page, usage
    // 0x30 comes before 0x31. Being stable, it keeps the parser's order for entries with equal
    // page and usage.
    std::stable_sort(valueCaps.begin(), valueCaps.end(), [](const HIDP_VALUE_CAPS& a, const HIDP_VALUE_CAPS& b) {
        return a.UsagePage != b.UsagePage ? a.UsagePage < b.UsagePage : ValueUsage(a) < ValueUsage(b);
    });
    // rawValues runs parallel to the sorted valueCaps; the same index must mean the same axis in
    // both.
    for (uint32_t i = 0; i < valueCaps.count; ++i)
        rawValues.Append(0);

    BuildLayout();
    Reset();
    return true;
}

void HidAxes::ReadRawValues(const uint8_t* report, uint32_t length, PHIDP_PREPARSED_DATA preparsed)
{
    const char* bytes = reinterpret_cast<const char*>(report);
    for (uint32_t i = std::min(valueCaps.count, rawValues.count); i-- > 0;) {
        const HIDP_VALUE_CAPS& caps = valueCaps[i];
        if (caps.LogicalMin < 0) {
            int32_t value = 0;
            if (HidP_GetScaledUsageValue(HidP_Input, caps.UsagePage, 0, ValueUsage(caps), &value, preparsed, bytes,
                                         length) == HIDP_STATUS_SUCCESS)
                rawValues[i] = value;
        } else {
            uint32_t value = 0;
            if (HidP_GetUsageValue(HidP_Input, caps.UsagePage, 0, ValueUsage(caps), &value, preparsed, bytes, length) ==
                HIDP_STATUS_SUCCESS)
                rawValues[i] = int32_t(value);
        }
    }
}

void HidAxes::BuildLayout()
{
    descriptors.Resize(valueCaps.count);
    for (uint32_t i = 0; i < descriptors.count; ++i) {
        descriptors[i].name = String::Format("A%u", i);
        descriptors[i].minimum = -1.0f;
        descriptors[i].maximum = 1.0f;
        descriptors[i].code = 0;
    }
    ResizeFilled(values, valueCaps.count, ValuePair{});
}

void HidAxes::Normalise()
{
    uint32_t n = std::min(std::min(valueCaps.count, rawValues.count), values.count);
    for (uint32_t i = 0; i < n; ++i) {
        // For a range of 0 to 255, raw 255 gives the pair {1, 1}; raw 128 gives about 0.004, which
        // the dead zone turns into 0.
        float normalised = NormaliseHidValue(valueCaps[i], rawValues[i]);
        values[i] = ValuePair{normalised, HidDeadZone(normalised)};
    }
}

HidPad::HidPad(HANDLE handle, const String& name, const String& identifier, const String& path) : handle(handle)
{
    kind = DeviceKind::GamePad;
    this->name = name;
    this->identifier = identifier;
    this->path = path;
}

bool HidPad::Init()
{
    ByteBuffer data;
    if (!ReadHidPreparsedData(handle, data))
        return false;
    // preparsed points into data, so it is valid only until Init returns and must not be kept by
    // the interfaces.
    auto* preparsed = reinterpret_cast<PHIDP_PREPARSED_DATA>(data.data);
    HIDP_CAPS caps{};
    if (HidP_GetCaps(preparsed, &caps) != HIDP_STATUS_SUCCESS)
        return false;

    // The factories are virtual and called here, not in the constructor, where a derived class's
    // override would not yet be in effect.
    ComPtr<HidButtons> newButtons(CreateButtonsInterface());
    if (!newButtons || !newButtons->InitFromCaps(caps, preparsed))
        return false;
    AddInterface(newButtons.Get());
    // A plain pointer that holds no reference: once newButtons goes out of scope, the object lives
    // on only through what AddInterface keeps.
    buttons = newButtons.Get();

    ComPtr<HidAxes> newAxes(CreateAxesInterface());
    if (!newAxes || !newAxes->InitFromCaps(caps, preparsed))
        return false;
    AddInterface(newAxes.Get());
    axes = newAxes.Get();
    return true;
}

void HidPad::Update(float) {}

HidButtons* HidPad::CreateButtonsInterface()
{
    return new HidButtons(this);
}

HidAxes* HidPad::CreateAxesInterface()
{
    return new HidAxes(this);
}

bool ReadHidPreparsedData(HANDLE device, ByteBuffer& data)
{
    uint32_t size = 0;
    // Called without a buffer, the function returns 0 and stores the needed size. The second call
    // returns the bytes copied, so an error value or a short copy fails the comparison.
    if (GetRawInputDeviceInfoA(device, RIDI_PREPARSEDDATA, nullptr, &size) != 0 || size == 0)
        return false;
    data.Resize(size);
    if (data.size != size)
        return false;
    return GetRawInputDeviceInfoA(device, RIDI_PREPARSEDDATA, data.data, &size) == data.size;
}

void HidValueRange(const HIDP_VALUE_CAPS& caps, double& minimum, double& maximum)
{
    bool scaled = caps.LogicalMin < 0;
    // Physical limits that are both 0 count as undeclared, so a logical range of -127 to 127 is
    // then used itself.
    if (scaled && (caps.PhysicalMin != 0 || caps.PhysicalMax != 0)) {
        minimum = caps.PhysicalMin;
        maximum = caps.PhysicalMax;
    } else {
        minimum = caps.LogicalMin;
        maximum = caps.LogicalMax;
    }
}

namespace {

// Where raw lies in the value's range, 0 at its minimum and 1 at its maximum; false for an empty range.
bool RangeFraction(const HIDP_VALUE_CAPS& caps, int32_t raw, double& fraction)
{
    double minimum, maximum;
    HidValueRange(caps, minimum, maximum);
    // Rejecting an empty or reversed range here also prevents a division by zero below.
    if (!(maximum > minimum))
        return false;
    double value = caps.LogicalMin < 0 ? double(raw) : double(uint32_t(raw));
    fraction = (value - minimum) / (maximum - minimum);
    return true;
}

} // namespace

float NormaliseHidValue(const HIDP_VALUE_CAPS& caps, int32_t raw)
{
    double fraction;
    return RangeFraction(caps, raw, fraction) ? float(2.0 * fraction - 1.0) : 0.0f;
}

float NormaliseHidTrigger(const HIDP_VALUE_CAPS& caps, int32_t raw)
{
    double fraction;
    return RangeFraction(caps, raw, fraction) ? float(fraction) : 0.0f;
}

float HidDeadZone(float normalised)
{
    // Subtracting the edge before rescaling avoids a jump: just past 0.2 the result starts near 0,
    // 0.6 gives 0.5, and 1 stays 1.
    if (normalised > 0.2f)
        return (normalised - 0.2f) / 0.8f;
    if (normalised < -0.2f)
        return (normalised + 0.2f) / 0.8f;
    return 0.0f;
}
