#pragma once
// The shooting mini-game's world for tests: explosions and captions are recorded, the view is a box of the
// playfield the test may change, draws are counted.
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
        return point.x >= -viewHalfWidth && point.x <= viewHalfWidth && point.z >= -viewHalfDepth &&
            point.z <= viewHalfDepth;
    }
    void DrawFlatSquare(GcTexture*, const Vec3&, float, float, uint32_t) override { ++flatSquares; }
    void DrawSprite(GcTexture*, float, float) override { ++sprites; }
    void FillRect(uint32_t rgba, float x0, float y0, float x1, float y1) override
    {
        fills.push_back({rgba, x0, y0, x1, y1});
    }
    void DrawCaption(const char* text, float y) override { captions.push_back(std::string(text) + "@" + std::to_string(int(y))); }
    float ScreenWidth() override { return 640.0f; }
    void SetFog(bool on) override { fog.push_back(on); }

    struct Fill {
        uint32_t rgba;
        float x0, y0, x1, y1;
    };
    std::vector<Blast> blasts;
    std::vector<Fill> fills;
    std::vector<std::string> captions;
    std::vector<bool> fog;
    int flatSquares = 0;
    int sprites = 0;
    float viewHalfWidth = 1000.0f;
    float viewHalfDepth = 1000.0f;
};
