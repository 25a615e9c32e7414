#include "engine/core/StringsDb.h"

#include "engine/core/UnicodeHelper.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Stream.h"

namespace {

struct Table {
    uint32_t count = 0;
    StringsDb::Entry* buckets[StringsDb::kBucketCount] = {};

    // From the last bucket down to the first.
    void Clear()
    {
        for (uint32_t i = StringsDb::kBucketCount; i-- > 0;) {
            while (StringsDb::Entry* entry = buckets[i]) {
                buckets[i] = entry->next;
                delete entry;
            }
        }
        count = 0;
    }

    ~Table() { Clear(); }
};

Table& TheTable()
{
    static Table table;
    return table;
}

StringsDb::Entry*& BucketOf(const String& key)
{
    return TheTable().buckets[key.Hash() & (StringsDb::kBucketCount - 1)];
}

} // namespace

StringsDb::Entry* StringsDb::Find(const String& key)
{
    for (Entry* entry = BucketOf(key); entry != nullptr; entry = entry->next)
        if (entry->key.Equal(key))
            return entry;
    return nullptr;
}

StringsDb::Entry* StringsDb::Add(const String& key, const StringArray& values)
{
    if (Entry* existing = Find(key)) {
        existing->values = values;
        return existing;
    }
    Entry*& head = BucketOf(key);
    Entry* entry = new Entry{key, values, head};
    head = entry;
    ++TheTable().count;
    return entry;
}

void StringsDb::Clear()
{
    TheTable().Clear();
}

uint32_t StringsDb::Count()
{
    return TheTable().count;
}

void StringsDb::Load()
{
    Clear();
    RefPtr<File> file = FileSystem::Open(String("Strings/strings.db"), kOpenRead | kOpenLoadToMemory);
    if (!file)
        return;
    uint32_t count = 0;
    if (!Stream::ReadVarUInt(*file, count))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        String key;
        StringArray values;
        values.Append(String());
        if (!Stream::ReadText(*file, key) || !Stream::ReadText(*file, values[0]))
            return;
        Add(key, values);
    }
}

const char* StringsDb::Translate(const char* text, uint32_t length)
{
    if (text == nullptr || text[0] == 0)
        return text;
    bool letter = false;
    for (uint32_t i = 0; i < length && text[i] != 0 && !letter; ++i)
        letter = UnicodeHelper::IsLetter(UnicodeHelper::FromByte(text[i]));
    if (!letter)
        return text;
    const Entry* entry = Find(String(text));
    if (entry == nullptr || entry->values.IsEmpty())
        return text;
    return entry->values[0].CStr();
}
