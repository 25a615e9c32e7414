/*
 * Keeps the list of HID collections shown to callers and gives each a handle that survives
 * repeated enumeration. A refresh filters the source's records, matches them against the previous
 * entries and swaps in the new list; lookups and preparsed data then work on that list alone.
 * Preparsed data is built on first request and cached in its entry. One mutex guards all state,
 * and it is held while the source enumerates or reads a descriptor and while the query runs, so
 * none of these may call back into the registry.
 */
#include "platform/hid/HidDeviceRegistry.h"

#include "platform/hid/PreparsedData.h"
#include "platform/hid/ReportDescriptor.h"

namespace hid {
namespace {

bool SameCollection(const HidDeviceRecord& a, uint32_t ordinalA, const HidDeviceRecord& b, uint32_t ordinalB)
{
    // The version number is not compared, so a record that differs only there keeps its handle.
    return ordinalA == ordinalB && a.path == b.path && a.vendorId == b.vendorId && a.productId == b.productId &&
           a.usagePage == b.usagePage && a.usage == b.usage;
}

} // namespace

bool IsListedHidDevice(const HidDeviceRecord& record, XInputServedQuery query, void* context)
{
    if (record.usagePage == kGenericDesktop &&
        (record.usage == kMouse || record.usage == kKeyboard || record.usage == kKeypad))
        return false;
    return query == nullptr || !query(context, record.vendorId, record.productId);
}

void HidDeviceRegistry::SetSource(HidDeviceSource& source)
{
    std::lock_guard lock(mutex_);
    // The source is borrowed, not owned, and must outlive its use here. nextSerial_ keeps running,
    // so handles given out under the previous source are not issued again and simply stop being
    // found.
    source_ = &source;
    ++sourceEpoch_;
    if (!entries_.empty())
        ++generation_;
    entries_.clear();
}

HidDeviceSource& HidDeviceRegistry::Source() const
{
    std::lock_guard lock(mutex_);
    return *source_;
}

uint32_t HidDeviceRegistry::SourceEpoch() const
{
    std::lock_guard lock(mutex_);
    return sourceEpoch_;
}

void HidDeviceRegistry::SetXInputServedQuery(XInputServedQuery query, void* context)
{
    std::lock_guard lock(mutex_);
    query_ = query;
    queryContext_ = context;
}

std::vector<ListedDevice> HidDeviceRegistry::Refresh()
{
    std::lock_guard lock(mutex_);
    std::vector<Entry> fresh;
    bool changed = false;
    for (HidDeviceRecord& record : source_->Enumerate()) {
        if (!IsListedHidDevice(record, query_, queryContext_))
            continue;
        // Collections of one device can agree in path, usage page and usage. The number of equal
        // ones already accepted tells them apart: 0 for the first, 1 for the second.
        uint32_t ordinal = 0;
        for (const Entry& e : fresh)
            ordinal += e.record.path == record.path && e.record.usagePage == record.usagePage &&
                       e.record.usage == record.usage;
        Entry* known = nullptr;
        for (Entry& e : entries_) {
            if (e.handle != nullptr && SameCollection(e.record, e.ordinal, record, ordinal))
                known = &e;
        }
        if (known != nullptr) {
            // Preparsed data already made is kept; a failed attempt is retried on demand.
            Entry& kept = fresh.emplace_back();
            kept.handle = known->handle;
            kept.record = std::move(record);
            kept.ordinal = ordinal;
            if (known->preparsedMade) {
                kept.preparsedTried = kept.preparsedMade = true;
                kept.preparsed = std::move(known->preparsed);
            }
            // Clearing the old handle marks the entry as claimed: it cannot match a second record,
            // and the loop after this one takes every handle still set for a collection that has
            // gone.
            known->handle = nullptr;
            continue;
        }
        // Serials 1, 2 and 3 give handles 3, 5 and 7. Odd values are never null, which matters
        // because null marks a claimed entry.
        const auto handle = reinterpret_cast<HANDLE>(uintptr_t(nextSerial_++) * 2 + 1);
        Entry& added = fresh.emplace_back();
        added.handle = handle;
        added.record = std::move(record);
        added.ordinal = ordinal;
        changed = true;
    }
    for (const Entry& e : entries_)
        changed = changed || e.handle != nullptr; // not found again
    entries_ = std::move(fresh);
    // The same handles in another order leave the generation as it was.
    if (changed)
        ++generation_;

    std::vector<ListedDevice> listed;
    for (const Entry& e : entries_)
        listed.push_back({e.handle, e.record});
    return listed;
}

std::vector<ListedDevice> HidDeviceRegistry::Listed() const
{
    std::lock_guard lock(mutex_);
    std::vector<ListedDevice> listed;
    for (const Entry& e : entries_)
        listed.push_back({e.handle, e.record});
    return listed;
}

bool HidDeviceRegistry::Find(HANDLE handle, HidDeviceRecord& record) const
{
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_) {
        if (e.handle == handle) {
            record = e.record;
            return true;
        }
    }
    return false;
}

bool HidDeviceRegistry::PreparsedData(HANDLE handle, std::vector<uint8_t>& data)
{
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_) {
        if (e.handle != handle)
            continue;
        if (!e.preparsedTried) {
            e.preparsedTried = true;
            e.preparsedMade = MakePreparsed(e);
        }
        // The caller's vector is written only on success. The copy is made under the lock, since a
        // refresh moves or drops the cached bytes.
        if (e.preparsedMade)
            data = e.preparsed;
        return e.preparsedMade;
    }
    return false;
}

uint32_t HidDeviceRegistry::Generation() const
{
    std::lock_guard lock(mutex_);
    return generation_;
}

// The entry's collection is the ordinal-th top-level collection of the descriptor with its usage page and
// usage, the same order in which enumeration lists them.
bool HidDeviceRegistry::MakePreparsed(Entry& entry) const
{
    std::vector<uint8_t> descriptor;
    if (!source_->ReadReportDescriptor(entry.record.path, descriptor))
        return false;
    ParsedDescriptor parsed;
    if (ParseReportDescriptor(descriptor.data(), descriptor.size(), parsed) != DescriptorError::None)
        return false;
    uint32_t seen = 0;
    for (const TopLevelCollection& top : parsed.collections) {
        if (top.usagePage != entry.record.usagePage || top.usage != entry.record.usage)
            continue;
        // With ordinal 1, the first match compares 0 and is passed over; the second compares 1 and
        // is the one built.
        if (seen++ == entry.ordinal) {
            entry.preparsed = BuildPreparsedData(top);
            return true;
        }
    }
    return false;
}

HidDeviceRegistry& SystemHidRegistry()
{
    static HidDeviceRegistry registry(SystemHidDeviceSource());
    return registry;
}

} // namespace hid
