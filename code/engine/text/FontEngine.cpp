/*
 * Opens fonts through FreeType's cache and keeps the tables by which they are found again. A
 * scalable face travels from OpenFace through LookupFace to FaceRequester, which wraps an engine
 * file in a FreeType stream; the close and finalizer callbacks later give back the file and key
 * references taken there. A bitmap font goes around FreeType: LoadBitmapFont starts its atlas and
 * ParseBitmapFont fills the tables from its description. Both routes end in RegisterFamily, so
 * FindFamily serves them alike. The constructor may stop halfway, which is why lookups and
 * property helpers test their handle for null first.
 */
#include "engine/text/FontEngine.h"

#include <cstdlib>

#include FT_MODULE_H

#include "console/os/OsReport.h"
#include "engine/app/LoopCallable.h"
#include "engine/files/File.h"
#include "engine/files/FileSystem.h"
#include "engine/files/OpenFlags.h"
#include "engine/files/ResourceFactory.h"
#include "engine/files/ResourceLoader.h"
#include "engine/files/Stream.h"
#include "engine/render/GpuTexture.h"
#include "engine/text/BitmapFontSize.h"

namespace {

void* HeapAlloc(FT_Memory, long size) { return std::malloc(size_t(size)); }
void HeapFree(FT_Memory, void* block) { std::free(block); }
void* HeapRealloc(FT_Memory, long, long newSize, void* block) { return std::realloc(block, size_t(newSize)); }

// FreeType copies nothing of the memory record: it must outlive every library made on it.
FT_MemoryRec_ gHeapMemory = {nullptr, HeapAlloc, HeapFree, HeapRealloc};

constexpr FT_Error kInvalidArgument = 6;

// FreeType reads the value through an untyped pointer, so T must be the property's exact type:
// FT_UInt for a version number, the one-byte FT_Bool for a switch.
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

// The smallest size record a description can hold: its header, range count and kerning count.
constexpr uint32_t kSizeRecordFileBytes = 32;

// Runs a bitmap font's parse on the resource loop, holding the engine, key and atlas until then.
class ParseBitmapFontCall final : public LoopCallableBase {
public:
    ParseBitmapFontCall(FontEngine* engine, const String& path, FaceKey* key, GpuTexture* atlas, bool makeDefault)
        : engine(engine), path(path), key(key), atlas(atlas), makeDefault(makeDefault)
    {
    }
    uint32_t Size() const override { return sizeof(ParseBitmapFontCall); }
    uint32_t Invoke() override
    {
        engine->ParseBitmapFont(path, key.Get(), atlas.Get(), makeDefault);
        return sizeof(ParseBitmapFontCall);
    }

private:
    RefPtr<FontEngine> engine;
    String path;
    RefPtr<FaceKey> key;
    RefPtr<GpuTexture> atlas;
    bool makeDefault;
};

// Scans sizes from the last to the first; a record replaces the choice only when strictly nearer.
void TakeNearest(const Array<RefPtr<BitmapFontSize>>& sizes, int32_t size, BitmapFontSize*& best,
                 int64_t& bestDistance)
{
    // The caller keeps best and bestDistance, so one search can run over several lists. With sizes
    // 16 and 24 and 20 asked for, 24 is taken first at distance 4, and 16, also 4 away, does not
    // replace it. Subtracting in 64 bits keeps far-apart values from overflowing.
    for (uint32_t i = sizes.count; i-- > 0;) {
        BitmapFontSize* candidate = sizes[i].Get();
        int64_t distance = int64_t(candidate->Size()) - size;
        distance = distance < 0 ? -distance : distance;
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
}

} // namespace

FontEngine::FontEngine()
{
    if (FT_New_Library(&gHeapMemory, &library) != 0) {
        library = nullptr;
        return;
    }
    // FT_New_Library makes a library without modules; until they are added here it could open no
    // font format.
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
    // The library goes after the manager, whose faces were made on it. The image cache needs no
    // call of its own, as it is destroyed with the manager.
    if (library != nullptr)
        FT_Done_Library(library);
    defaultFont.Reset();
    for (uint32_t b = kBuckets; b-- > 0;) {
        while (BitmapFontEntry* entry = bitmapFonts[b]) {
            bitmapFonts[b] = entry->next;
            delete entry;
        }
    }
    bitmapFontCount = 0;
    for (uint32_t b = kBuckets; b-- > 0;) {
        while (FamilyEntry* entry = families[b]) {
            families[b] = entry->next;
            delete entry;
        }
    }
    familyCount = 0;
}

FT_Size FontEngine::LookupSize(FTC_Scaler scaler)
{
    FT_Size size = nullptr;
    if (manager == nullptr || FTC_Manager_LookupSize(manager, scaler, &size) != 0)
        return nullptr;
    return size;
}

FT_Glyph FontEngine::LookupGlyphByScaler(FT_UInt glyphIndex, FT_ULong loadFlags, FTC_Scaler scaler)
{
    // No cache node is asked for (the last argument is null), so the glyph is not pinned: a later
    // cache call may evict it, and a caller that wants to keep it has to copy it.
    FT_Glyph glyph = nullptr;
    if (imageCache == nullptr
        || FTC_ImageCache_LookupScaler(imageCache, scaler, loadFlags, glyphIndex, &glyph, nullptr) != 0)
        return nullptr;
    return glyph;
}

FT_Glyph FontEngine::LookupGlyph(FaceKey* key, FT_UInt width, FT_UInt height, FT_Int32 flags, FT_UInt glyphIndex)
{
    FTC_ImageTypeRec type = {};
    type.face_id = key;
    type.width = width;
    type.height = height;
    type.flags = flags;
    FT_Glyph glyph = nullptr;
    if (imageCache == nullptr || FTC_ImageCache_Lookup(imageCache, &type, glyphIndex, &glyph, nullptr) != 0)
        return nullptr;
    return glyph;
}

RefPtr<FaceKey> FontEngine::OpenFace(const String& path, int32_t faceIndex, bool makeDefault)
{
    // Faces are cached by the address of their key and a new key is made per call, so opening one
    // path twice gives two separate faces, both listed under the family.
    RefPtr<FaceKey> key(new FaceKey(path, faceIndex));
    FT_Face face = nullptr;
    if (LookupFace(key.Get(), &face) != 0 || face == nullptr)
        return RefPtr<FaceKey>();
    const String family(face->family_name != nullptr ? face->family_name : "");
    // FindFamily compares names as given and does not lower them itself: a family stored as "menu"
    // is missed by a search for "Menu", which then gets the default font.
    RegisterFamily(family.ToLower(), key.Get(), makeDefault);
    return key;
}

RefPtr<FaceKey> FontEngine::LoadBitmapFont(const String& path, int32_t faceIndex, bool makeDefault)
{
    RefPtr<FaceKey> key(new FaceKey(path, faceIndex));
    RefPtr<GpuTexture> atlas(new GpuTexture());
    atlas->LoadDds(path.CStr());
    // Also on the loop itself the parse goes behind the atlas load and view call that LoadDds has just
    // queued there: run at once, its wait for them would never end.
    ResourceLoader* loop = ResourceLoader::Instance();
    if (loop == nullptr)
        ParseBitmapFont(path, key.Get(), atlas.Get(), makeDefault);
    else
        loop->PostCallable<ParseBitmapFontCall>(this, path, key.Get(), atlas.Get(), makeDefault);
    return key;
}

bool FontEngine::ParseBitmapFont(const String& path, FaceKey* key, GpuTexture* atlas, bool makeDefault)
{
    // WaitReady ends when the load fails as well, so a missing atlas fails the parse instead of holding
    // the loop.
    if (!atlas->WaitReady())
        return false;
    RefPtr<File> stream = FileSystem::Open(path + ".fnt", kOpenRead);
    if (!stream)
        return false;
    uint32_t nameLength = 0;
    // The length comes from the file, so it is checked against what can follow before a buffer of
    // that size is reserved.
    if (!Stream::ReadU32(*stream, nameLength) || !Stream::CanFollow(*stream, nameLength))
        return false;
    Array<char> nameBytes;
    nameBytes.Reserve(nameLength + 1);
    uint32_t sizeCount = 0;
    // The product is formed in 64 bits, since a count of 0x08000000 times 32 would wrap to 0 in 32
    // bits and hide how large the count is. A count of 3 asks for 96 bytes.
    if (stream->Read(nameBytes.items, nameLength) != nameLength || !Stream::ReadU32(*stream, sizeCount)
        || !Stream::CanFollow(*stream, uint64_t(sizeCount) * kSizeRecordFileBytes))
        return false;

    BitmapFontEntry* entry = FindBitmapEntry(key);
    if (entry == nullptr) {
        // KeyBucket keeps the top five bits of its product, 0 to 31, to match the 32 buckets. As
        // head refers to the bucket itself, storing to it links the entry in.
        BitmapFontEntry*& head = bitmapFonts[KeyBucket(key)];
        entry = new BitmapFontEntry{RefPtr<FaceKey>(key), {}, head};
        head = entry;
        ++bitmapFontCount;
    }
    bool whole = true;
    for (uint32_t i = 0; whole && i < sizeCount; ++i) {
        RefPtr<BitmapFontSize> size(new BitmapFontSize(*atlas));
        whole = size->Read(*stream);
        // The size is appended even when its read failed, and the loop then ends: with three
        // records and a short second one, the entry gains two sizes, the family is still
        // registered and the result is false.
        entry->sizes.Append(size);
    }
    RegisterFamily(String(nameBytes.items, nameLength).ToLower(), key, makeDefault);
    return whole;
}

void FontEngine::RegisterFamily(const String& name, FaceKey* key, bool makeDefault)
{
    // The mask keeps the low five bits, so a hash of 77 lands in bucket 13. It works only while
    // kBuckets is a power of two, and FindFamily has to use the same mask.
    FamilyEntry*& head = families[name.Hash() & (kBuckets - 1)];
    FamilyEntry* entry = head;
    while (entry != nullptr && !entry->name.Equal(name))
        entry = entry->next;
    if (entry == nullptr) {
        entry = new FamilyEntry{name, {}, head};
        head = entry;
        ++familyCount;
    }
    // Duplicates are not looked for: a key registered twice is listed twice. FindFamily hands out
    // the first key of the list, so later faces of a family are reached through their own keys.
    entry->keys.Append(RefPtr<FaceKey>(key));
    if (makeDefault)
        defaultFont = key;
}

FaceKey* FontEngine::FindFamily(const String& name) const
{
    for (const FamilyEntry* entry = families[name.Hash() & (kBuckets - 1)]; entry != nullptr; entry = entry->next)
        if (entry->name.Equal(name) && entry->keys.count != 0)
            return entry->keys[0].Get();
    return defaultFont.Get();
}

FontEngine::BitmapFontEntry* FontEngine::FindBitmapEntry(const FaceKey* key) const
{
    for (BitmapFontEntry* entry = bitmapFonts[KeyBucket(key)]; entry != nullptr; entry = entry->next)
        if (entry->key.Get() == key)
            return entry;
    return nullptr;
}

BitmapFontSize* FontEngine::FindBitmapSize(FaceKey* key, int32_t size) const
{
    const BitmapFontEntry* entry = FindBitmapEntry(key);
    if (entry == nullptr)
        return nullptr;
    BitmapFontSize* best = nullptr;
    int64_t bestDistance = 0;
    TakeNearest(entry->sizes, size, best, bestDistance);
    return best;
}

BitmapFontSize* FontEngine::FindBitmapSizeByPath(const String& path, int32_t size) const
{
    BitmapFontSize* best = nullptr;
    int64_t bestDistance = 0;
    // Keys are hashed by address and not by path, so the buckets are walked from first to last.
    // Which of two equally near sizes of different faces is met first therefore depends on those
    // addresses.
    for (const BitmapFontEntry* bucket : bitmapFonts) {
        for (const BitmapFontEntry* entry = bucket; entry != nullptr; entry = entry->next) {
            if (ResourceFactory::NormalisePath(entry->key->Path()).Equal(path))
                TakeNearest(entry->sizes, size, best, bestDistance);
        }
    }
    return best;
}

FT_Error FontEngine::LookupFace(FaceKey* key, FT_Face* face)
{
    *face = nullptr;
    if (manager == nullptr)
        return kInvalidArgument;
    // The face stays the manager's, which closes it on eviction. Callers must not pass it to
    // FT_Done_Face or keep the pointer across later lookups.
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
    // The property states the opposite of the answer: its fallback of 1 means no darkening, so an
    // unreadable property gives false.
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
    // On Windows unsigned long has 32 bits, so a longer file is reported as 0xFFFFFFFF bytes
    // instead of by the low bits of its length.
    stream->size = length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned long>(length);
    File* held = file.Get();
    // The local pointer lets go of its reference on return, so the stream needs one of its own;
    // FaceStreamClose releases it.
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
    // A cached face can outlast the other holders of its key, and the manager still compares
    // against that key, so the face holds a reference until FaceFinalizer runs.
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
    // The seek comes before the test because FreeType also calls with a count of 0 just to move
    // the position, and then takes a return of 0 as success.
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
    // Pairs with the calloc in FaceRequester; the stream must not be touched after this.
    std::free(stream);
}

void FaceFinalizer(void* object)
{
    auto* face = static_cast<FT_Face>(object);
    if (auto* key = static_cast<FaceKey*>(face->generic.data))
        key->Release();
    face->generic.data = nullptr;
}
