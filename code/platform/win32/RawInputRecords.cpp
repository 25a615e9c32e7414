// The raw-input records behind WM_INPUT handles, and the device classes registered for them.
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/win32/WindowInternal.h"

namespace {

// A private copy of one record; the id is the number that its handle carries.
struct StoredInput {
    uint32_t id;
    std::vector<BYTE> bytes;
};

std::mutex inputLock;
std::deque<StoredInput> stored; // newest last
uint32_t nextInputId = 1;

struct RegisteredClass {
    WORD usagePage;
    WORD usage;
};
std::vector<RegisteredClass> registered; // under inputLock

constexpr WORD kGenericDesktop = 1, kJoystick = 4, kGamePad = 5;

} // namespace

namespace win32window {

HRAWINPUT StoreRawInputBytes(const void* record, UINT size)
{
    const auto* bytes = static_cast<const BYTE*>(record);
    std::lock_guard<std::mutex> hold(inputLock);
    uint32_t id = nextInputId++;
    // Ids skip 0 when the counter wraps, so a handle is never null.
    if (nextInputId == 0)
        nextInputId = 1;
    stored.push_back(StoredInput{id, std::vector<BYTE>(bytes, bytes + size)});
    // The 1025th record pushes out the oldest, whose handle then finds nothing in GetRawInputData.
    if (stored.size() > kRawInputKept)
        stored.pop_front();
    return reinterpret_cast<HRAWINPUT>(uintptr_t(id));
}

HRAWINPUT StoreRawInput(const RAWINPUT& record)
{
    // The copy must not read past the RAWINPUT passed in, whatever dwSize claims. Longer records
    // go to StoreRawInputBytes with their own size.
    UINT size = std::min<UINT>(record.header.dwSize, UINT(sizeof(RAWINPUT)));
    return StoreRawInputBytes(&record, size);
}

bool RawInputPadsRegistered()
{
    std::lock_guard<std::mutex> hold(inputLock);
    for (const RegisteredClass& entry : registered)
        if (entry.usagePage == kGenericDesktop && (entry.usage == kJoystick || entry.usage == kGamePad))
            return true;
    return false;
}

} // namespace win32window

UINT GetRawInputData(HRAWINPUT input, UINT command, void* data, UINT* size, UINT headerSize)
{
    // These mistakes return before *size is written.
    if (size == nullptr || headerSize != sizeof(RAWINPUTHEADER) || (command != RID_INPUT && command != RID_HEADER))
        return UINT(-1);
    uint32_t id = uint32_t(reinterpret_cast<uintptr_t>(input));
    std::lock_guard<std::mutex> hold(inputLock);
    for (const StoredInput& entry : stored) {
        if (entry.id != id)
            continue;
        // The header alone takes 16 bytes; the whole record takes as many as were stored.
        UINT needed = command == RID_HEADER ? UINT(sizeof(RAWINPUTHEADER)) : UINT(entry.bytes.size());
        if (data == nullptr) {
            *size = needed;
            return 0;
        }
        // A buffer that is too small receives nothing, but *size then tells the caller how much to
        // provide.
        if (*size < needed) {
            *size = needed;
            return UINT(-1);
        }
        std::memcpy(data, entry.bytes.data(), needed);
        return needed;
    }
    return UINT(-1);
}

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT entrySize)
{
    if (devices == nullptr || count == 0 || entrySize != sizeof(RAWINPUTDEVICE))
        return FALSE;
    std::lock_guard<std::mutex> hold(inputLock);
    for (UINT i = 0; i < count; ++i) {
        const RAWINPUTDEVICE& device = devices[i];
        auto same = [&](const RegisteredClass& entry) {
            return entry.usagePage == device.usUsagePage && entry.usage == device.usUsage;
        };
        // Removing a match first keeps each class in the list once, however often it is
        // registered. The entries are applied in order, so for a class named twice the later one
        // decides. Removing a class that is not listed changes nothing and still counts as
        // success.
        std::erase_if(registered, same);
        if ((device.dwFlags & RIDEV_REMOVE) == 0)
            registered.push_back(RegisteredClass{device.usUsagePage, device.usUsage});
    }
    return TRUE;
}
