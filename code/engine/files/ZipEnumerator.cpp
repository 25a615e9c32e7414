#include "engine/files/ZipEnumerator.h"

#include <cstring>

ZipEnumerator::ZipEnumerator(const RefPtr<ZipDirectory>& directory, const String& prefix,
                             const RefPtr<FileSystemDriver>& names)
    : directory(directory), prefix(prefix), names(names)
{
}

const ZipEntry* ZipEnumerator::Current() const
{
    if (current < 0 || uint32_t(current) >= directory->entries.Count())
        return nullptr;
    return &directory->entries[uint32_t(current)];
}

bool ZipEnumerator::Next()
{
    uint32_t count = directory->entries.Count();
    uint32_t i = current < 0 ? 0 : uint32_t(current) + 1;
    for (; i < count; ++i) {
        const String& name = directory->entries[i].name;
        if (name.Length() >= prefix.Length() && memcmp(name.CStr(), prefix.CStr(), prefix.Length()) == 0) {
            current = int32_t(i);
            return true;
        }
    }
    current = int32_t(count);
    return false;
}

String ZipEnumerator::GetPath()
{
    const ZipEntry* entry = Current();
    return entry ? entry->name : String();
}

String ZipEnumerator::GetName()
{
    const ZipEntry* entry = Current();
    return entry ? names->GetFileName(entry->name) : String();
}

int32_t ZipEnumerator::GetSize()
{
    const ZipEntry* entry = Current();
    return entry ? int32_t(entry->uncompressedSize) : -1;
}
