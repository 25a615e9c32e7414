/*
 * Checks how devices and their interfaces answer QueryInterface, count references and share their
 * lifetime. A device answers for itself first and then asks its interfaces in list order; an
 * interface answers its own identifiers and passes a request for the device on to its owner. Each
 * successful query adds a reference that has to be released, which is why the tests compare exact
 * counts. The device holds references to its interfaces, while an interface only points back at
 * its owner, and that link is cleared when the device goes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "InputTestDevices.h"
#include "engine/input/CharInterface.h"
#include "engine/input/OSKInterface.h"
#include "engine/input/SixAxisInterface.h"
#include "engine/input/TouchInterface.h"

using inputtest::TestDevice;
using inputtest::TestOSK;

namespace {

// Asks object for iid and, on success, gives back what it answered and drops the reference it took.
void* Answer(IUnknown* object, const IID& iid)
{
    void* out = nullptr;
    if (FAILED(object->QueryInterface(iid, &out)))
        return nullptr;
    // The reference is dropped before the pointer is returned, so the result is good for comparing
    // only, and only while the caller keeps the object alive.
    static_cast<IUnknown*>(out)->Release();
    return out;
}

TEST(InputIds, DeviceKindsHaveTheirPublishedBytes)
{
    struct Case {
        const GUID* kind;
        uint8_t bytes[16];
    };
    // The comparison is on memory, where the first three fields of a GUID are stored low byte
    // first. The rows therefore do not read like the usual written form.
    const Case cases[] = {
        {&DeviceKind::Mouse, {0x3A, 0x8B, 0x1A, 0xA9, 0xBF, 0x3B, 0x6E, 0x48, 0x8F, 0x61, 0x08, 0x9E, 0xF3, 0x5E, 0xF9, 0x8A}},
        {&DeviceKind::Keyboard, {0x71, 0xA6, 0xF8, 0x76, 0xDF, 0xCA, 0xCC, 0x4B, 0xBA, 0x21, 0x98, 0x46, 0x9C, 0x4F, 0xB3, 0x4B}},
        {&DeviceKind::GamePad, {0x48, 0xA9, 0x45, 0x00, 0x6E, 0xA0, 0xB7, 0x42, 0x9C, 0xB2, 0xEF, 0xD3, 0xEF, 0xA4, 0x48, 0x68}},
        {&IID_InputDevice, {0x45, 0x20, 0x9B, 0xAC, 0x73, 0xFD, 0xCF, 0x42, 0x9B, 0x64, 0xEF, 0x93, 0xC7, 0x20, 0x10, 0x3E}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memcmp(c.kind, c.bytes, 16), 0);
}

TEST(InputDevice, AnswersItselfForUnknownDeviceIdAndKindThenItsInterfacesInListOrder)
{
    ComPtr<TestDevice> device(new TestDevice);
    device->kind = DeviceKind::Keyboard;
    ButtonsInterface* first = device->AddButtons(3, 0);
    ButtonsInterface* second = device->AddButtons(2, 0);
    AxesInterface* axes = device->AddAxes({AxisHorizontal});

    for (const IID* iid : {&IID_IUnknown, &IID_InputDevice, &DeviceKind::Keyboard}) {
        void* out = nullptr;
        EXPECT_EQ(device->QueryInterface(*iid, &out), S_OK);
        EXPECT_EQ(out, device.Get());
        // One reference from the ComPtr and one from the query. The Release below brings the count
        // back to 1 for the next identifier.
        EXPECT_EQ(device->RefCount(), 2);
        device->Release();
    }
    // Another kind is not this device's; nothing else answers it.
    void* untouched = &untouched;
    // The pointer starts as its own address, so any write to it would show. A failed query leaves
    // it as it was, and callers have to go by the result code, not by a null pointer.
    EXPECT_EQ(device->QueryInterface(DeviceKind::Mouse, &untouched), E_NOINTERFACE);
    EXPECT_EQ(untouched, &untouched);

    // Both button sets answer these; the one added first wins.
    EXPECT_EQ(Answer(device.Get(), IID_ButtonsInterface), first);
    EXPECT_EQ(Answer(device.Get(), IID_InputInterface), first);
    EXPECT_EQ(Answer(device.Get(), IID_AxesInterface), axes);
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(second->RefCount(), 1);

    // A null output is refused both for an identifier that an interface would answer and for one
    // that the device answers itself.
    EXPECT_EQ(device->QueryInterface(IID_ButtonsInterface, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
}

TEST(InputDevice, KindlessDeviceAnswersOnlyTheCommonIdentifiers)
{
    ComPtr<TestDevice> device(new TestDevice);
    EXPECT_EQ(Answer(device.Get(), DeviceKind::GamePad), nullptr);
    EXPECT_EQ(Answer(device.Get(), IID_InputDevice), device.Get());
    EXPECT_EQ(Answer(device.Get(), IID_ButtonsInterface), nullptr);
    // Type records are compared by address: there is one per class, so the pointer identifies the
    // class.
    EXPECT_EQ(device->GetTypeInfo(), &InputDeviceTypeInfo);
    EXPECT_STREQ(device->GetTypeInfo()->name, "InputDevice");
}

TEST(InputDevice, ActivityResetAndInterfaceAccessFollowTheList)
{
    ComPtr<TestDevice> device(new TestDevice);
    EXPECT_FALSE(device->IsActive());
    EXPECT_EQ(device->GetInterfaceCount(), 0u);
    // With an empty list Reset has nothing to visit and must simply return.
    device->Reset();

    AxesInterface* axes = device->AddAxes({AxisHorizontal, AxisVertical});
    ButtonsInterface* buttons = device->AddButtons(4, 1);
    EXPECT_FALSE(device->IsActive());
    // A hat away from its centre makes the device active without any button down.
    buttons->hats[0] = 9000;
    EXPECT_TRUE(device->IsActive());
    axes->values[1].second = -0.8f;
    device->Reset();
    EXPECT_EQ(buttons->hats[0], HatCentred);
    EXPECT_EQ(axes->values[1].second, 0.0f);
    EXPECT_FALSE(device->IsActive());

    EXPECT_EQ(device->GetInterfaceCount(), 2u);
    InputInterface* out = nullptr;
    EXPECT_EQ(device->GetInterface(1, &out), S_OK);
    EXPECT_EQ(out, buttons);
    // GetInterface hands out a reference of its own, which the caller has to release.
    EXPECT_EQ(buttons->RefCount(), 2);
    out->Release();
    // Index 2 is one past the end of a list of two. The pointer keeps its value and no reference
    // is taken, so there is nothing to release here.
    InputInterface* sentinel = axes;
    EXPECT_EQ(device->GetInterface(2, &sentinel), E_INVALIDARG);
    EXPECT_EQ(sentinel, axes);

    device->present = true;
    EXPECT_TRUE(*device->GetPresentFlag());
    device->name = "KEYBOARD";
    EXPECT_STREQ(device->GetName()->CStr(), "KEYBOARD");
}

TEST(InputDevice, LastReleaseDestroysOnceAndEarlierReleasesReportTheCount)
{
    int destroyed = 0;
    // A plain pointer, since a ComPtr would add a reference of its own. A new device starts at 0
    // and needs an AddRef before its first Release.
    auto* device = new TestDevice(&destroyed);
    ButtonsInterface* buttons = device->AddButtons(1, 0);
    EXPECT_EQ(device->RefCount(), 0);
    EXPECT_EQ(device->AddRef(), 1u);
    EXPECT_EQ(device->AddRef(), 2u);
    EXPECT_EQ(device->AddRef(), 3u);
    EXPECT_EQ(device->Release(), 2u);
    EXPECT_EQ(device->Release(), 1u);
    EXPECT_EQ(destroyed, 0);

    // An interface kept beyond the device stays usable but no longer answers for the device.
    buttons->AddRef();
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(buttons->RefCount(), 1);
    // The interface holds no reference to its device, so this pointer would dangle if the device
    // did not clear it on destruction.
    EXPECT_EQ(buttons->Owner(), nullptr);
    void* out = nullptr;
    EXPECT_EQ(buttons->QueryInterface(IID_InputDevice, &out), E_NOINTERFACE);
    EXPECT_EQ(buttons->QueryInterface(IID_ButtonsInterface, &out), S_OK);
    // Two references are left: one from the query just above, one from the AddRef before the
    // device went. The second Release destroys the interface.
    buttons->Release();
    buttons->Release();
}

TEST(InputInterface, EachClassAnswersItsOwnIdentifierCommonOnesAndItsDevice)
{
    ComPtr<TestDevice> device(new TestDevice);
    struct Case {
        InputInterface* object;
        const IID* classId;
        const TypeInfoRecord* type;
        const char* name;
    };
    // These objects have the device as owner but are not in its list, so the ComPtr in the loop
    // holds their only reference and frees each one at the end of its pass.
    const Case cases[] = {
        {new ButtonsInterface(device.Get()), &IID_ButtonsInterface, &ButtonsInterfaceTypeInfo, "ButtonsInterface"},
        {new AxesInterface(device.Get()), &IID_AxesInterface, &AxesInterfaceTypeInfo, "AxesInterface"},
        {new PointerInterface(device.Get()), &IID_PointerInterface, &PointerInterfaceTypeInfo, "PointerInterface"},
        {new ForceFeedbackInterface(device.Get()), &IID_ForceFeedbackInterface, &ForceFeedbackInterfaceTypeInfo,
         "ForceFeedbackInterface"},
        {new SixAxisInterface(device.Get()), &IID_SixAxisInterface, &SixAxisInterfaceTypeInfo, "SixAxisInterface"},
        {new CharInterface(device.Get()), &IID_CharInterface, &CharInterfaceTypeInfo, "CharInterface"},
        {new TestOSK(device.Get()), &IID_OSKInterface, &OSKInterfaceTypeInfo, "OSKInterface"},
        {new TouchInterface(device.Get()), &IID_TouchInterface, &TouchInterfaceTypeInfo, "TouchInterface"},
    };
    const IID* allClassIds[] = {&IID_ButtonsInterface, &IID_AxesInterface, &IID_PointerInterface,
                                &IID_ForceFeedbackInterface, &IID_SixAxisInterface, &IID_CharInterface,
                                &IID_OSKInterface, &IID_TouchInterface};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<InputInterface> object(c.object);
        EXPECT_EQ(c.object->GetTypeInfo(), c.type);
        EXPECT_STREQ(c.object->GetTypeInfo()->name, c.name);
        for (const IID* iid : {&IID_IUnknown, &IID_InputInterface, c.classId})
            EXPECT_EQ(Answer(c.object, *iid), c.object);
        EXPECT_EQ(Answer(c.object, IID_InputDevice), device.Get());
        for (const IID* other : allClassIds) {
            // Comparing addresses is enough, as both tables point at the same identifier
            // constants.
            if (other != c.classId) {
                EXPECT_EQ(Answer(c.object, *other), nullptr);
            }
        }
        EXPECT_EQ(Answer(c.object, DeviceKind::GamePad), nullptr);
        EXPECT_EQ(c.object->QueryInterface(IID_InputDevice, nullptr), E_INVALIDARG);
        EXPECT_EQ(c.object->RefCount(), 1);
        // Asking an interface for its device takes the reference on the device, not on the
        // interface. Answer has dropped it again, so both counts are back at 1.
        EXPECT_EQ(device->RefCount(), 1);
    }
}

} // namespace
