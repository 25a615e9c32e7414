// Fuzz target of the face requester: any bytes as a scalable font file, opened through the font engine's
// cache manager from the engine file system. A failed open must hand out no face and leave the key's count
// as it was; the stream record is freed exactly once either way (the sanitizer build sees the rest).
#include <cstdint>
#include <string>
#include <vector>

#include "support/engine/MemoryArchive.h"
#include "engine/files/FileSystem.h"
#include "engine/text/FontEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    if (!archive)
        __builtin_trap();
    archive->Add("font.ttf", std::vector<uint8_t>(data, data + size));
    {
        RefPtr<FontEngine> engine(new FontEngine());
        RefPtr<FaceKey> key(new FaceKey(String("font.ttf"), 0));
        FT_Face face = nullptr;
        const FT_Error error = engine->LookupFace(key.Get(), &face);
        if ((error != 0) != (face == nullptr))
            __builtin_trap();
        if (error != 0 && key->RefCount() != 1)
            __builtin_trap();
        if (face != nullptr && FT_Load_Char(face, 'A', FT_LOAD_DEFAULT) == 0 && face->glyph == nullptr)
            __builtin_trap();
    }
    archive.Reset();
    FileSystem::Shutdown();
    return 0;
}
