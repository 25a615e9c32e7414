#pragma once
// The FreeType side of the engine text: one library with its default modules, a cache manager that opens
// faces on demand through FaceRequester, and an image cache registered in it. Faces are named by FaceKey
// objects; the cache manager holds at most two open faces at a time and reopens evicted ones by key.
//
// FreeType carries no lock here: font loading stays on the resource loop and lookups on the thread that
// draws text.
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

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
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_ImageCache imageCache = nullptr;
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
