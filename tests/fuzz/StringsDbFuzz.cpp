// Fuzz target of the strings database: any bytes as "Strings/strings.db". Loading stays inside the data
// (the sanitizers watch), keeps no more entries than the file can hold (each takes at least two bytes),
// and every complete pair of the file is in the table with the last value given for its key.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/StringsDb.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "engine/files/MemoryStream.h"
#include "engine/files/MountedArchive.h"
#include "engine/files/Stream.h"

namespace {

// An archive of the one file.
class OneFile : public MountedArchive {
public:
    std::vector<uint8_t> bytes;

    RefPtr<File> OpenEntry(const String&, uint32_t) override
    {
        RefPtr<MemoryStream> stream(new MemoryStream(uint32_t(bytes.size()) + 1));
        stream->Write(bytes.data(), uint32_t(bytes.size()));
        stream->Seek(0, SeekStart);
        return RefPtr<File>(stream.Get());
    }
    bool Lookup(const String&, uint32_t& kind) override
    {
        kind = 1;
        return true;
    }
    RefPtr<FileEnumerator> CreateEnumerator(const String&) override { return RefPtr<FileEnumerator>(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem()));
    RefPtr<OneFile> archive(new OneFile);
    archive->bytes.assign(data, data + size);
    FileSystem::MountVfsArchive(RefPtr<MountedArchive>(archive.Get()));
    StringsDb::Load();
    if (StringsDb::Count() > size / 2)
        abort();

    MemoryStream file(uint32_t(size) + 1);
    file.Write(data, uint32_t(size));
    file.Seek(0, SeekStart);
    uint32_t count = 0;
    std::map<std::string, std::string> pairs;
    if (Stream::ReadVarUInt(file, count)) {
        String key, value;
        for (uint32_t i = 0; i < count && Stream::ReadText(file, key) && Stream::ReadText(file, value); ++i)
            pairs[std::string(key.CStr(), key.Length())] = std::string(value.CStr(), value.Length());
    }
    if (pairs.size() != StringsDb::Count())
        abort();
    for (const auto& [key, value] : pairs) {
        const StringsDb::Entry* entry = StringsDb::Find(String(key.data(), uint32_t(key.size())));
        if (entry == nullptr || entry->values.Count() != 1 ||
            std::string(entry->values[0].CStr(), entry->values[0].Length()) != value)
            abort();
    }
    StringsDb::Clear();
    FileSystem::Shutdown();
    return 0;
}
