#include "game2/system/util/Deleters.h"

#include <cstdint>
#include <cstdlib>

#include "console/gx/GxTexCache.h"

void FreeDeleter(void* block)
{
    if (block != nullptr)
        free(block);
}

void VirtualDeleter(void* object)
{
    if (object != nullptr)
        delete static_cast<ObjectBase*>(object);
}

void TextureBlockDeleter(void* block)
{
    if (block == nullptr)
        return;
    GxUnregisterTextureMemory(block);
    delete[] static_cast<uint8_t*>(block);
}

void TextureBlockFreeDeleter(void* block)
{
    if (block == nullptr)
        return;
    GxUnregisterTextureMemory(block);
    free(block);
}
