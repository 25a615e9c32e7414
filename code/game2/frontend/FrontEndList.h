#pragma once
// A front-end screen's resource list: the whole file read into a zero-filled block of its aligned length
// (at least 4 bytes), registered as texture memory, opened as a named-resource table, and its images made
// into textures, each named by its sub-table and entry (the title screens take the first images of
// "TITLE_TEX"); a missing sub-table or entry gives a texture without an image. A file that cannot be
// opened is tried again at the next step. Main thread only.
#include <cstdint>

class RslTable;
class ResultListFile;
struct GameTexture;

// Entry `entry` of the list's sub-table `table`.
struct FrontEndImage {
    const char* table;
    int32_t entry;
};

class FrontEndList {
public:
    static constexpr int32_t kMaxTextures = 4;
    enum Step : int32_t { kMakeFile = 0, kOpen = 1, kBuild = 2, kDone = 3 };

    // One step of the load of path; true once the list is built. With openAtOnce the file is opened in the
    // step that makes it.
    bool Load(const char* path, int32_t textureCount, bool openAtOnce);
    // As above with the textures made from images[0..count) (at most kMaxTextures); the array outlives
    // the load.
    bool Load(const char* path, const FrontEndImage* images, int32_t count, bool openAtOnce);
    // Textures, block and file given back; the load starts again from its first step.
    void Release();

    // Texture n while built, else null.
    GameTexture* Texture(int32_t n) const;

    int32_t step = kMakeFile;
    ResultListFile* file = nullptr;
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    RslTable* table = nullptr;
    int32_t textureCount = 0;
    GameTexture* textures[kMaxTextures] = {};

private:
    void OpenAndRead(const char* path);
    void Build(const FrontEndImage* images, int32_t count);
};
