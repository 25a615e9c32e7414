/*
 * Checks that the deleter functions release their objects and accept null, and that the texture
 * variants also take their block out of the registered GXCache, leaving other blocks alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "engine/core/String.h"
#include "game2/system/util/Deleters.h"

namespace {

class Counted : public ObjectBase {
public:
    explicit Counted(int* destroyed_) : destroyed(destroyed_) {}
    ~Counted() override { ++*destroyed; }

    int* destroyed;
};

TEST(Deleters, PlainAndVirtualDeletersReleaseTheirObjects)
{
    FreeDeleter(malloc(64));
    int destroyed = 0;
    // The object is handed over as its base type, so the count reaches 1 only if the virtual
    // destructor runs.
    VirtualDeleter(static_cast<ObjectBase*>(new Counted(&destroyed)));
    EXPECT_EQ(destroyed, 1);
    FreeDeleter(nullptr);
    VirtualDeleter(nullptr);
}

TEST(Deleters, TextureBlockDeletersUnregisterTheirBlockFirst)
{
    GXCache cache(nullptr, nullptr, String());
    GxSetTextureCache(&cache);
    auto* block = new uint8_t[256];
    void* heapBlock = malloc(256);
    uint8_t kept[64];
    GxRegisterTextureMemory(block, 256);
    GxRegisterTextureMemory(heapBlock, 256);
    GxRegisterTextureMemory(kept, sizeof(kept));
    ASSERT_EQ(cache.BlockCount(), 3u);

    TextureBlockDeleter(nullptr);
    TextureBlockFreeDeleter(nullptr);
    EXPECT_EQ(cache.BlockCount(), 3u);

    TextureBlockDeleter(block);
    EXPECT_EQ(cache.BlockCount(), 2u);
    TextureBlockFreeDeleter(heapBlock);
    EXPECT_EQ(cache.BlockCount(), 1u);
    EXPECT_NE(cache.FindBlock(kept), nullptr);
    // The cache is a local, so the global registration must end before it goes out of scope.
    GxSetTextureCache(nullptr);
}

} // namespace
