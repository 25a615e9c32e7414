#pragma once
// The global archive's resource lists as the message windows read their images from them: a list opened by
// its path, and images of its entries bound to textures of the game's 2D drawing. Main thread only.
#include <cstdint>

struct GameTexture;
class RslTable;

// The list of the global archive at path, opened (converted in place once); null when the archive has no
// such file or it is no list.
RslTable* OpenGlobalList(const char* path);
// A texture over entry n of table; null when the table or the entry has no image or nothing can draw.
GameTexture* BindListImage(RslTable* table, int32_t n);
// Releases a texture made by BindListImage and clears the pointer.
void ReleaseListImage(GameTexture*& texture);
