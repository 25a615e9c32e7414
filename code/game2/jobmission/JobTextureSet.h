#pragma once
// The first textures of a job's "TEXTURE" table, bound by position: the jobs whose sheets are known only by
// their place in the list (the coconut and steak jobs) keep them here. An item that is missing or empty,
// or a list without the table, leaves its texture unbound (null), and the job draws nothing with it.
// Main thread only.
#include <cstdint>

class JobGame;
struct GameTexture;

class JobTextureSet {
public:
    static constexpr int32_t kMaxTextures = 16;

    explicit JobTextureSet(int32_t count) : count_(count < 0 ? 0 : count > kMaxTextures ? kMaxTextures : count) {}
    ~JobTextureSet() { Release(); }
    JobTextureSet(const JobTextureSet&) = delete;
    JobTextureSet& operator=(const JobTextureSet&) = delete;

    // Binds the textures 0 to count - 1 to the job's first "TEXTURE" items; textures bound already stay.
    void Bind(const JobGame& job);
    // Gives every texture back.
    void Release();
    // Texture n, or null when unbound or out of range.
    GameTexture* Get(int32_t n) const { return n >= 0 && n < count_ ? textures_[n] : nullptr; }
    int32_t Count() const { return count_; }

private:
    int32_t count_;
    GameTexture* textures_[kMaxTextures] = {};
};
