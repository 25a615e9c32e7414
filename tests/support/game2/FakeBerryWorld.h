/*
 * Splits the world's calls into ordered lists for what a test inspects in detail, bare counters
 * for draws whose arguments don't matter, and fields that are overwritten or read back. Queries
 * are answered from fields the test can set, apart from the fixed screen width and the text
 * measure. The lists only grow, so a test that checks one phase has to clear them or remember
 * their sizes first.
 */
#pragma once
// The shooting mini-game's world for tests: explosions, captions, texts and flat squares are recorded, the
// view is a box of the playfield the test may change, other draws are counted, the perspective and camera
// are kept. A text is as wide as 10 units a byte times its scale.
#include <string>
#include <vector>

#include "game2/jobmission/berry/BerryWorld.h"

class FakeBerryWorld final : public BerryWorld {
public:
    struct Blast {
        Vec3 at;
        float size;
    };

    void Explode(const Vec3& at, float size) override { blasts.push_back({at, size}); }
    bool InView(const Vec3& point) override
    {
        // The height is ignored and the edges count as inside: with the starting half sizes, x =
        // 1000 is in view and x = 1000.5 is not.
        return point.x >= -viewHalfWidth && point.x <= viewHalfWidth && point.z >= -viewHalfDepth &&
            point.z <= viewHalfDepth;
    }
    struct Square {
        GcTexture* texture;
        Vec3 centre;
        float size;
        float angle;
        uint32_t rgba;
    };

    void DrawFlatSquare(GcTexture* texture, const Vec3& centre, float size, float angle, uint32_t rgba) override
    {
        // The counter and the list grow together here; the texture is kept as a pointer that is
        // not owned.
        ++flatSquares;
        squares.push_back({texture, centre, size, angle, rgba});
    }
    void DrawSprite(GcTexture*, float, float) override { ++sprites; }
    void FillRect(uint32_t rgba, float x0, float y0, float x1, float y1) override
    {
        fills.push_back({rgba, x0, y0, x1, y1});
    }
    // The height is cut to a whole number, so a caption "GO" at 120.9 is recorded as "GO@120".
    void DrawCaption(const char* text, float y) override { captions.push_back(std::string(text) + "@" + std::to_string(int(y))); }
    float ScreenWidth() override { return 640.0f; }
    void SetFog(bool on) override { fog.push_back(on); }
    float DrawText(const char* text, int32_t font, float x, float y, uint32_t rgba, float scale) override
    {
        // The characters are copied, so the caller may reuse its buffer afterwards.
        texts.push_back({text, font, x, y, rgba, scale});
        // Returns the same width MeasureText gives, so layout code that advances by either result
        // agrees.
        return MeasureText(text, font, scale);
    }
    float MeasureText(const char* text, int32_t, float scale) override
    {
        // Counts bytes, not characters, and ignores the font: "AB" at scale 1.5 is 30 wide, while
        // one two-byte character is as wide as two letters.
        return 10.0f * scale * float(std::string(text).size());
    }
    void DrawSpriteUV(GcTexture*, uint32_t, float, float, float, float, float, float, float, float) override
    {
        // Shares its counter with DrawSprite, so the total doesn't tell the two apart.
        ++sprites;
    }
    void DrawFrame(uint32_t, float x0, float y0, float, float) override { frames.push_back({x0, y0, 0.0f}); }
    int32_t Language() override { return language; }
    BerryPerspective Perspective() override { return perspective; }
    void SetPerspective(const BerryPerspective& p) override { perspective = p; }
    // Only the first vector is kept; the other two are dropped.
    void SetCamera(const Vec3& e, const Vec3&, const Vec3&) override { eye = e; }
    void FlushModelLists() override { ++listFlushes; }
    void SetClearColour(float r, float g, float b) override { clear = {r, g, b}; }

    struct Text {
        std::string text;
        int32_t font;
        float x, y;
        uint32_t rgba;
        float scale;
    };
    // The texts drawn in white, in order.
    std::vector<std::string> WhiteTexts() const
    {
        std::vector<std::string> out;
        // The whole colour word must match, so white text drawn with any byte below FF, such as a
        // partly faded one, is left out.
        for (const Text& t : texts)
            if (t.rgba == 0xFFFFFFFFu)
                out.push_back(t.text);
        return out;
    }

    struct Fill {
        uint32_t rgba;
        float x0, y0, x1, y1;
    };
    std::vector<Blast> blasts;
    std::vector<Fill> fills;
    std::vector<std::string> captions;
    std::vector<bool> fog;
    std::vector<Text> texts;
    std::vector<Vec3> frames; // outline corners (x0, y0)
    int32_t language = 1;
    BerryPerspective perspective = {60.0f, 1.5f, 1.0f, 5000.0f};
    Vec3 eye = {0.0f, 0.0f, 0.0f};
    Vec3 clear = {0.0f, 0.0f, 0.0f};
    int listFlushes = 0;
    int flatSquares = 0;
    std::vector<Square> squares;
    int sprites = 0;
    float viewHalfWidth = 1000.0f;
    float viewHalfDepth = 1000.0f;
};
