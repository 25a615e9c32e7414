#include "engine/text/FontEngine.h"

#include <cstdlib>

#include FT_MODULE_H

#include "console/os/OsReport.h"
#include "engine/files/File.h"
#include "engine/files/FileSystem.h"
#include "engine/files/OpenFlags.h"

namespace {

void* HeapAlloc(FT_Memory, long size) { return std::malloc(size_t(size)); }
void HeapFree(FT_Memory, void* block) { std::free(block); }
void* HeapRealloc(FT_Memory, long, long newSize, void* block) { return std::realloc(block, size_t(newSize)); }

// FreeType copies nothing of the memory record: it must outlive every library made on it.
FT_MemoryRec_ gHeapMemory = {nullptr, HeapAlloc, HeapFree, HeapRealloc};

constexpr FT_Error kInvalidArgument = 6;

template <typename T>
void SetProperty(FT_Library library, const char* module, const char* name, T value)
{
    if (library != nullptr)
        FT_Property_Set(library, module, name, &value);
}

template <typename T>
T GetProperty(FT_Library library, const char* module, const char* name, T fallback)
{
    T value = fallback;
    if (library == nullptr || FT_Property_Get(library, module, name, &value) != 0)
        return fallback;
    return value;
}

} // namespace

FontEngine::FontEngine()
{
    if (FT_New_Library(&gHeapMemory, &library) != 0) {
        library = nullptr;
        return;
    }
    FT_Add_Default_Modules(library);
    // Zero limits take the manager's defaults: two faces, four sizes, 200,000 bytes.
    if (FTC_Manager_New(library, 0, 0, 0, FaceRequester, this, &manager) != 0) {
        manager = nullptr;
        return;
    }
    if (FTC_ImageCache_New(manager, &imageCache) != 0)
        imageCache = nullptr;
}

FontEngine::~FontEngine()
{
    // The manager closes every cached face, which drops the keys their generic data holds.
    if (manager != nullptr)
        FTC_Manager_Done(manager);
    if (library != nullptr)
        FT_Done_Library(library);
    defaultFont.Reset();
}

FT_Error FontEngine::LookupFace(FaceKey* key, FT_Face* face)
{
    *face = nullptr;
    if (manager == nullptr)
        return kInvalidArgument;
    return FTC_Manager_LookupFace(manager, key, face);
}

void FontEngine::SetTrueTypeInterpreterV38(bool on)
{
    SetProperty<FT_UInt>(library, "truetype", "interpreter-version", on ? 38u : 35u);
}

bool FontEngine::GetTrueTypeInterpreterV38() const
{
    return GetProperty<FT_UInt>(library, "truetype", "interpreter-version", 0) == 38;
}

bool FontEngine::GetStemDarkening() const
{
    return !GetProperty<FT_Bool>(library, "cff", "no-stem-darkening", 1);
}

FT_UInt FontEngine::GetCffHintingEngine() const
{
    return GetProperty<FT_UInt>(library, "cff", "hinting-engine", 0);
}

void FontEngine::SetCffAdobeHinting() { SetProperty<FT_UInt>(library, "cff", "hinting-engine", kCffHintingAdobe); }

void FontEngine::EnableStemDarkening() { SetProperty<FT_Bool>(library, "cff", "no-stem-darkening", 0); }

FT_Error FaceRequester(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face)
{
    *face = nullptr;
    auto* key = static_cast<FaceKey*>(faceId);
    // A style asking for the default font while none is registered arrives here with no key.
    if (key == nullptr)
        return kInvalidArgument;
    RefPtr<File> file = FileSystem::Open(key->Path(), kOpenRead);
    if (!file) {
        OsLogFormat("FaceRequester: could not open '%s'", key->Path().CStr());
        return kInvalidArgument;
    }
    auto* stream = static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec)));
    if (stream == nullptr)
        return FT_Err_Out_Of_Memory;
    const uint64_t length = file->GetLength();
    stream->size = length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned long>(length);
    File* held = file.Get();
    held->AddRef();
    stream->descriptor.pointer = held;
    stream->read = FaceStreamRead;
    stream->close = FaceStreamClose;

    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    // From here FreeType owns the stream: it runs FaceStreamClose on failure and when the face is done.
    const FT_Error error = FT_Open_Face(library, &args, key->FaceIndex(), face);
    if (error != 0) {
        *face = nullptr;
        return error;
    }
    FT_Select_Charmap(*face, FT_ENCODING_UNICODE);
    key->AddRef();
    (*face)->generic.data = key;
    (*face)->generic.finalizer = FaceFinalizer;
    return 0;
}

unsigned long FaceStreamRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    auto* file = static_cast<File*>(stream->descriptor.pointer);
    if (file == nullptr)
        return 0;
    file->Seek(int64_t(offset), SeekStart);
    if (buffer == nullptr || count == 0)
        return 0;
    return file->Read(buffer, uint32_t(count));
}

void FaceStreamClose(FT_Stream stream)
{
    if (auto* file = static_cast<File*>(stream->descriptor.pointer))
        file->Release();
    stream->descriptor.pointer = nullptr;
    stream->size = 0;
    stream->base = nullptr;
    std::free(stream);
}

void FaceFinalizer(void* object)
{
    auto* face = static_cast<FT_Face>(object);
    if (auto* key = static_cast<FaceKey*>(face->generic.data))
        key->Release();
    face->generic.data = nullptr;
}
