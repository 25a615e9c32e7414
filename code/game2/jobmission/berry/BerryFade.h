#pragma once
// The shooting mini-game's screen fades: a black overlay (kind 0) whose alpha runs 0..255 over its
// duration, or a tile wipe (kind 1) in which columns of 100 x 100 tiles, one more each update from the
// left, turn in to cover the screen (fading out) or turn away to reveal it (fading in); the wipe's
// duration does not apply. The fade is drawn every frame; an idle one draws nothing.
#include <cstdint>
#include <vector>

class GcTexture;

class BerryFade {
public:
    enum Kind : int32_t { kBlack = 0, kTiles = 1 };
    enum Direction : int32_t { kOut = 0, kIn = 1 };
    enum State : int32_t { kIdle = 0, kRunning = 1, kOutDone = 2, kInDone = 3 };
    enum TileState : int32_t { kHidden = 0, kTurningIn = 1, kShown = 2, kTurningAway = 3, kDone = 4 };
    static constexpr int32_t kRows = 5;
    static constexpr float kTileSize = 100.0f;
    static constexpr float kTurnInStep = 6.0f;
    static constexpr float kTurnAwayStep = 3.0f;
    static constexpr float kAngleLimit = 90.0f;

    struct Tile {
        float width = kTileSize;
        float height = kTileSize;
        float angle = 0.0f; // degrees
        float x = 0.0f;
        float y = 0.0f;
        GcTexture* texture = nullptr;
        int32_t state = kHidden;
    };

    // The tile grid of a screen of that width: 5 rows and width/100 + 1 columns, each tile showing one of
    // the given textures chosen by the game generator.
    void BuildTiles(float screenWidth, const std::vector<GcTexture*>& choices);
    void Start(int32_t fadeKind, int32_t fadeDirection, int32_t frames);
    void Update();
    void Draw();
    bool OutDone() const { return state == kOutDone; }
    bool InDone() const { return state == kInDone; }

    int32_t count = 0;
    int32_t duration = 0;
    int32_t kind = kBlack;
    int32_t direction = kIn;
    int32_t state = kIdle;
    int32_t alpha = 255;
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<Tile> tiles; // row by row

private:
    void UpdateTiles();
};
