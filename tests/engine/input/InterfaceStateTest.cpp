/*
 * Checks the state interfaces a device is built from, each on its own and without an input
 * manager. A TestDevice carries the interface under test, the test writes its public arrays or
 * pushes characters directly, and then reads back through GetState, GetValues, GetChars, IsActive
 * or Reset. The second half covers listeners: records compare by target and callback together, and
 * the callbacks write to a log whose order is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestDevices.h"
#include "engine/input/CharInterface.h"
#include "engine/input/OSKInterface.h"
#include "engine/input/SixAxisInterface.h"

using inputtest::TestDevice;
using inputtest::TestOSK;

namespace {

TEST(ButtonsInterface, ActiveWhileAButtonIsDownOrAHatIsNotCentred)
{
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* buttons = device->AddButtons(3, 2);
    struct Case {
        int button; // -1: none down
        int32_t hat0;
        bool active;
    };
    // A hat value of 0 counts as a direction, not as rest; only HatCentred is neutral. One button
    // down or one hat off centre is enough to be active.
    const Case cases[] = {
        {-1, HatCentred, false}, {-1, 0, true}, {-1, 27000, true}, {2, HatCentred, true}, {0, 18000, true},
    };
    for (const Case& c : cases) {
        // Clears what the previous row set, so a button or hat from one row cannot make the next
        // one active.
        buttons->Reset();
        if (c.button >= 0)
            buttons->buttons[c.button] = 1;
        buttons->hats[0] = c.hat0;
        EXPECT_EQ(buttons->IsActive(), c.active) << c.button << " " << c.hat0;
    }
    buttons->Reset();
    // Reset has to write HatCentred rather than 0, since 0 would leave the interface active.
    EXPECT_EQ(buttons->hats[1], HatCentred);
}

TEST(ButtonsInterface, GetStateResizesTheCallersArraysAndCopies)
{
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* buttons = device->AddButtons(5, 1);
    buttons->buttons[4] = 1;
    buttons->hats[0] = 4500;
    FixedArray<uint8_t> bytes;
    FixedArray<int32_t> hats;
    // Starts with the wrong size on purpose: GetState must grow the array from 2 to 5, and the
    // pressed button 4 lies beyond the old end.
    bytes.Resize(2);
    buttons->GetState(bytes, hats);
    ASSERT_EQ(bytes.count, 5u);
    ASSERT_EQ(hats.count, 1u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(hats[0], 4500);
    // The copy is the caller's own.
    buttons->buttons[4] = 0;
    EXPECT_EQ(bytes[4], 1);
}

TEST(AxesInterface, ActiveOnlyBeyondHalfDeflectionOfTheDeadZonedValue)
{
    ComPtr<TestDevice> device(new TestDevice);
    AxesInterface* axes = device->AddAxes({AxisHorizontal | AxisLeft, AxisVertical | AxisLeft});
    struct Case {
        float raw;
        float deadZoned;
        bool active;
    };
    // Each value is a pair of raw and dead-zoned deflection, and only the second decides. The
    // limit is exclusive: 0.5 is inactive and 0.51 active, in both directions, while a raw 0.9
    // with a dead-zoned 0 stays inactive.
    const Case cases[] = {
        {0.0f, 0.0f, false}, {0.9f, 0.5f, false}, {-0.9f, -0.5f, false},
        {0.6f, 0.51f, true}, {-0.6f, -0.51f, true}, {0.9f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Uses the second axis while the first rests, so IsActive has to look beyond index 0.
        axes->values[1] = {c.raw, c.deadZoned};
        EXPECT_EQ(axes->IsActive(), c.active) << c.deadZoned;
    }
    axes->Reset();
    EXPECT_EQ(axes->values[1].first, 0.0f);
}

TEST(ForceFeedbackInterface, SetLevelsNeedsOneLevelPerMotor)
{
    ComPtr<TestDevice> device(new TestDevice);
    ForceFeedbackInterface* motors = device->AddMotors(2);
    FixedArray<float> levels;
    ResizeFilled(levels, 2, 0.25f);
    EXPECT_EQ(motors->SetLevels(levels), S_OK);

    // Too few and too many levels are both refused, and a refused call leaves the earlier levels
    // of 0.25 untouched instead of applying part of the array.
    FixedArray<float> one;
    ResizeFilled(one, 1, 1.0f);
    EXPECT_EQ(motors->SetLevels(one), E_INVALIDARG);
    FixedArray<float> three;
    ResizeFilled(three, 3, 1.0f);
    EXPECT_EQ(motors->SetLevels(three), E_INVALIDARG);
    ASSERT_EQ(motors->levels.count, 2u);
    EXPECT_EQ(motors->levels[0], 0.25f);
    EXPECT_EQ(motors->levels[1], 0.25f);

    motors->Reset();
    EXPECT_EQ(motors->levels[1], 0.0f);
    EXPECT_FALSE(motors->IsActive());
}

TEST(SixAxisInterface, CopiesItsChannelsAndResetsToZero)
{
    ComPtr<TestDevice> device(new TestDevice);
    auto* sensor = new SixAxisInterface(device.Get());
    device->AddInterface(sensor);
    // The test sizes the channel array itself. GetValues then sizes the empty output to match, so
    // index 5 is the last channel.
    ResizeFilled(sensor->values, 6, 0.5f);
    FixedArray<float> out;
    sensor->GetValues(out, 123);
    ASSERT_EQ(out.count, 6u);
    EXPECT_EQ(out[5], 0.5f);
    sensor->Reset();
    EXPECT_EQ(sensor->values[0], 0.0f);
    EXPECT_FALSE(sensor->IsActive());
}

// Both callbacks append to the same vector, so the numbers show which listener ran and in what
// order.
struct CharLog {
    std::vector<uint32_t> seen;
    static void Record(void* target, uint32_t character) { static_cast<CharLog*>(target)->seen.push_back(character); }
    // Appends one entry, the character times 100, to tell this listener from Record: 7 gives 700.
    static void RecordTwice(void* target, uint32_t character)
    {
        static_cast<CharLog*>(target)->seen.push_back(character * 100);
    }
};

TEST(CharInterface, AFullQueueDropsItsOldestCharacter)
{
    ComPtr<TestDevice> device(new TestDevice);
    auto* chars = new CharInterface(device.Get());
    device->AddInterface(chars);
    EXPECT_FALSE(chars->IsActive());
    // The queue holds 16, so the 17th push drops character 1 and leaves 2 to 17.
    for (uint32_t c = 1; c <= 17; ++c)
        chars->PushChar(c);
    EXPECT_TRUE(chars->IsActive());

    Array<uint32_t> out;
    // A leftover entry that must vanish: GetChars replaces the caller's content and does not
    // append to it.
    out.Append(999);
    EXPECT_EQ(chars->GetChars(out, false), S_OK);
    ASSERT_EQ(out.count, 16u);
    EXPECT_EQ(out[0], 2u);
    EXPECT_EQ(out[15], 17u);

    // The earlier call with false left the queue as it was, so the same 16 characters come back.
    // With true they are copied first and then removed, and a read of the empty queue still
    // succeeds with no characters.
    EXPECT_EQ(chars->GetChars(out, true), S_OK);
    EXPECT_EQ(out.count, 16u);
    EXPECT_FALSE(chars->IsActive());
    EXPECT_EQ(chars->GetChars(out, false), S_OK);
    EXPECT_EQ(out.count, 0u);

    chars->PushChar('a');
    chars->Reset();
    EXPECT_FALSE(chars->IsActive());
}

TEST(CharInterface, ListenersHearEachCharacterInRegistrationOrderAndAreNotDuplicated)
{
    ComPtr<TestDevice> device(new TestDevice);
    auto* chars = new CharInterface(device.Get());
    device->AddInterface(chars);
    CharLog log;
    InputListener first = InputListener::Of(&log, &CharLog::Record);
    InputListener second = InputListener::Of(&log, &CharLog::RecordTwice);

    EXPECT_EQ(chars->AddCharListener(first), S_OK);
    EXPECT_EQ(chars->AddCharListener(second), S_OK);
    EXPECT_EQ(chars->AddCharListener(first), E_INVALIDARG);
    // Listeners run in the order they were added, unlike the manager's connect listeners, where
    // the last added runs first.
    chars->PushChar(7);
    EXPECT_EQ(log.seen, (std::vector<uint32_t>{7, 700}));

    EXPECT_EQ(chars->RemoveCharListener(first), S_OK);
    EXPECT_EQ(chars->RemoveCharListener(first), E_INVALIDARG);
    EXPECT_EQ(chars->AddCharListener(first), S_OK);
    log.seen.clear();
    chars->PushChar(8);
    // Removed and added again: now after the second listener.
    EXPECT_EQ(log.seen, (std::vector<uint32_t>{800, 8}));

    // Same callback, other target: a different record.
    CharLog other;
    EXPECT_EQ(chars->AddCharListener(InputListener::Of(&other, &CharLog::Record)), S_OK);
}

TEST(InputListenerList, RemovesTheLastEqualRecordAndKeepsTheOrderOfTheRest)
{
    InputListenerList list;
    // Only the addresses are used, as three distinct targets for the same callback.
    int a, b, c;
    auto fn = &CharLog::Record;
    EXPECT_EQ(list.Add(InputListener::Of(&a, fn)), S_OK);
    EXPECT_EQ(list.Add(InputListener::Of(&b, fn)), S_OK);
    EXPECT_EQ(list.Add(InputListener::Of(&c, fn)), S_OK);
    // Removing the middle record moves the one for c from index 2 to 1, so the order of calls
    // among the rest is kept.
    EXPECT_EQ(list.Remove(InputListener::Of(&b, fn)), S_OK);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].target, &a);
    EXPECT_EQ(list[1].target, &c);
    EXPECT_EQ(list.Remove(InputListener::Of(&b, fn)), E_INVALIDARG);
}

struct OSKLog {
    std::vector<std::string> events;
    static void Shown(void* target) { static_cast<OSKLog*>(target)->events.push_back("shown"); }
    // Copies the text while the call runs, because TestOSK passes a temporary string. Narrowing
    // each character to char is enough for the plain ASCII used here.
    static void Closed(void* target, int32_t result, const WideString* text)
    {
        std::string s = "closed " + std::to_string(result) + " ";
        for (uint32_t i = 0; i < text->Length(); ++i)
            s += char(text->CStr()[i]);
        static_cast<OSKLog*>(target)->events.push_back(s);
    }
};

TEST(OSKInterface, TellsShownAndClosedListenersWithTheResultAndText)
{
    ComPtr<TestDevice> device(new TestDevice);
    auto* osk = new TestOSK(device.Get());
    device->AddInterface(osk);
    OSKLog log;
    EXPECT_EQ(osk->AddShowListener(InputListener::Of(&log, &OSKLog::Shown)), S_OK);
    EXPECT_EQ(osk->AddShowListener(InputListener::Of(&log, &OSKLog::Shown)), E_INVALIDARG);
    EXPECT_EQ(osk->AddCloseListener(InputListener::Of(&log, &OSKLog::Closed)), S_OK);
    osk->Show(OSKRequest{});
    osk->Close();
    // The 1 is the numeric value of Cancelled. "shown" appears once because the second, equal
    // listener was refused.
    EXPECT_EQ(log.events, (std::vector<std::string>{"shown", "closed 1 typed"}));

    EXPECT_EQ(osk->RemoveShowListener(InputListener::Of(&log, &OSKLog::Shown)), S_OK);
    EXPECT_EQ(osk->RemoveCloseListener(InputListener::Of(&log, &OSKLog::Closed)), S_OK);
    EXPECT_EQ(osk->RemoveCloseListener(InputListener::Of(&log, &OSKLog::Closed)), E_INVALIDARG);
    // With both listeners removed, showing again adds nothing to the two events. The interface
    // also reports inactive although it was shown and not closed.
    osk->Show(OSKRequest{});
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_FALSE(osk->IsActive());
}

} // namespace
