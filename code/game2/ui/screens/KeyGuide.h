#pragma once
// The key guide's textures: registry entry 55's loader fills a shared array of 52 textures from the global
// archive's "OskaGlobal\KEYGUIDE.RSL" ("TEXTURE" table, entry i to texture i) at start-up, and they stay
// for the whole run. No key-guide task is ever made. A list or table that is missing is reported once and
// the loader finishes with the textures left empty, so the start-up never waits on it. Main thread only.
#include <cstdint>

struct GameTexture;

namespace KeyGuide {

constexpr int32_t kTextureCount = 52;
constexpr const char* kResourceList = "OskaGlobal\\KEYGUIDE.RSL";
constexpr const char* kTextureTable = "TEXTURE";

// The registry's loader pair: the request starts a load when none has run (true), the poll reads the list
// on its first call and reports done on the next.
bool LoadRequest();
bool LoadPoll();

// Texture i, or null when its entry had no image (or i is out of range).
GameTexture* Texture(int32_t i);
// Loaded flag and step counter (0, 100, 200).
bool Loaded();
int32_t Step();

// Releases the textures and forgets the load, so that the next start-up loads again.
void ReleaseTextures();
// Puts the loader pair in registry entry 55.
void InstallLoader();

} // namespace KeyGuide
