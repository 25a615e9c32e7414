#pragma once
// The FreeType side of the engine text: one library with its default modules, a cache manager that opens
// faces on demand through FaceRequester, and an image cache registered in it. Faces are named by FaceKey
// objects; the cache manager holds at most two open faces at a time and reopens evicted ones by key.
//
// The engine also keeps its fonts here: a family table (lower-case family name to the faces registered
// under it, in registration order), a bitmap-font table (face to its size records, in file order) and the
// default font that lookups of unknown families fall back to.
//
// FreeType and the tables carry no lock: font loading stays on the resource loop and lookups on the
// thread that draws text, and callers keep the two from overlapping.
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class BitmapFontSize;
class GpuTexture;

// A face as the cache manager knows it: a path opened through the engine file system and a face index.
// Two keys name the same face only when they are the same object.
class FaceKey : public RefCounted {
public:
    FaceKey(const String& path, int32_t faceIndex) : path(path), faceIndex(faceIndex) {}

    const String& Path() const { return path; }
    int32_t FaceIndex() const { return faceIndex; }

private:
    String path;
    int32_t faceIndex;
};

class FontEngine : public RefCounted {
public:
    // FreeType's "cff" hinting engine values.
    static constexpr FT_UInt kCffHintingFreeType = 0;
    static constexpr FT_UInt kCffHintingAdobe = 1;

    FontEngine();
    ~FontEngine() override;

    FT_Library Library() const { return library; }
    FTC_Manager Manager() const { return manager; }
    FTC_ImageCache ImageCache() const { return imageCache; }

    // The cached face of key (opened through FaceRequester on a miss); the FreeType error of the open, or
    // of a null key, otherwise.
    FT_Error LookupFace(FaceKey* key, FT_Face* face);
    // Cache pass-throughs: the FreeType object, or null on any error.
    FT_Size LookupSize(FTC_Scaler scaler);
    FT_Glyph LookupGlyphByScaler(FT_UInt glyphIndex, FT_ULong loadFlags, FTC_Scaler scaler);
    FT_Glyph LookupGlyph(FaceKey* key, FT_UInt width, FT_UInt height, FT_Int32 flags, FT_UInt glyphIndex);

    // A scalable face opened through the cache and registered under its lower-cased family name; null,
    // with nothing registered, when FreeType cannot open it.
    RefPtr<FaceKey> OpenFace(const String& path, int32_t faceIndex, bool makeDefault);
    // A bitmap font: the key at once, its atlas ("<path>.dds") bound and loading, and its description
    // ("<path>.fnt") parsed on the resource loop behind the atlas load (at once without a loop). Its sizes
    // and family appear once the parse has run.
    RefPtr<FaceKey> LoadBitmapFont(const String& path, int32_t faceIndex, bool makeDefault);
    // Waits for the atlas, reads the description and registers the sizes read and the family. False,
    // with nothing registered, when the atlas does not load, the description cannot be opened, or its name
    // or size count is short or longer than the file; false after registering what was read when a size record is short or impossible (the
    // last one then partly filled, no further record read).
    bool ParseBitmapFont(const String& path, FaceKey* key, GpuTexture* atlas, bool makeDefault);

    // Appends key to the faces of name (created at the head of its bucket when new); with makeDefault the
    // key becomes the default font.
    void RegisterFamily(const String& name, FaceKey* key, bool makeDefault);
    // The first face registered under exactly name, else the default font (null when there is none).
    FaceKey* FindFamily(const String& name) const;
    // The size record of key nearest to size, the later one in the file among equally near ones; null
    // when key has none.
    BitmapFontSize* FindBitmapSize(FaceKey* key, int32_t size) const;
    // The same over every face whose path, normalised as the file system does, is path; among equally
    // near records over different faces the first found stays.
    BitmapFontSize* FindBitmapSizeByPath(const String& path, int32_t size) const;
    uint32_t FamilyCount() const { return familyCount; }
    uint32_t BitmapFontCount() const { return bitmapFontCount; }

    // Module properties: a module or property the library does not have is skipped silently (setters) or
    // reads as its default (getters).
    void SetTrueTypeInterpreterV38(bool on);
    bool GetTrueTypeInterpreterV38() const;
    bool GetStemDarkening() const;
    FT_UInt GetCffHintingEngine() const;
    void SetCffAdobeHinting();
    void EnableStemDarkening();

    FaceKey* DefaultFont() const { return defaultFont.Get(); }
    void SetDefaultFont(FaceKey* key) { defaultFont = key; }

private:
    static constexpr uint32_t kBuckets = 32;

    struct FamilyEntry {
        String name;
        Array<RefPtr<FaceKey>> keys;
        FamilyEntry* next;
    };
    struct BitmapFontEntry {
        RefPtr<FaceKey> key;
        Array<RefPtr<BitmapFontSize>> sizes;
        BitmapFontEntry* next;
    };

    static uint32_t KeyBucket(const FaceKey* key) { return (uint32_t(uintptr_t(key)) * 0x9E3779B9u) >> 27; }
    BitmapFontEntry* FindBitmapEntry(const FaceKey* key) const;

    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_ImageCache imageCache = nullptr;
    uint32_t familyCount = 0;
    FamilyEntry* families[kBuckets] = {};
    uint32_t bitmapFontCount = 0;
    BitmapFontEntry* bitmapFonts[kBuckets] = {};
    RefPtr<FaceKey> defaultFont;
};

// The cache manager's face requester: faceId is a FaceKey, requestData the FontEngine. Opens the key's
// path read-only; a missing file (or a null key) gives FreeType error 6 (invalid argument) and no face. The
// stream record belongs to FreeType from FT_Open_Face on, which closes it (FaceStreamClose frees it) both
// when the open fails and when the face is done, so it is freed exactly once.
FT_Error FaceRequester(FTC_FaceID faceId, FT_Library library, FT_Pointer requestData, FT_Face* face);
// Seeks to offset; with a buffer and a count, reads and returns the bytes read, else returns 0.
unsigned long FaceStreamRead(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
// Drops the file reference, clears the descriptor, size and base and frees the stream record.
void FaceStreamClose(FT_Stream stream);
// Drops the FaceKey reference that the face's generic data holds.
void FaceFinalizer(void* face);
