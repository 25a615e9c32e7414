// Fuzz target of the save-file cache: any bytes as a save file in the save folder. The preload must take
// the file only when it decodes whole, and then with exactly the bytes an independent inflate gives; a
// file it refuses is left on the host as it was.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "support/TempFolder.h"
#include "engine/app/SaveState.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"

namespace {

// Save files expand as zlib streams do: inputs are kept small enough that any expansion fits in memory.
constexpr size_t kInputLimit = 1 << 16;

// The zlib stream at the start of bytes, decoded; false when it is damaged or does not end.
bool Inflate(const std::string& bytes, std::string& out)
{
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

struct Folder {
    TempFolder temp;
    Folder() { FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folder folder;
    if (!folder.temp.Ok() || size > kInputLimit)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    folder.temp.Write("saves/slot.bin", bytes);
    {
        ComPtr<SaveState> state(new SaveState(1, String(folder.temp.WinPath("saves").c_str())));
        state->Preload();
        MemoryStream* cached = state->Find(String("slot.bin"), -1);
        std::string expected;
        if (cached != nullptr &&
            (!Inflate(bytes, expected) || expected.size() != cached->length ||
             expected.compare(0, expected.size(), reinterpret_cast<const char*>(cached->buffer), cached->length) != 0))
            __builtin_trap();
        if (cached == nullptr && folder.temp.Read("saves/slot.bin") != bytes)
            __builtin_trap();
    }
    return 0;
}
