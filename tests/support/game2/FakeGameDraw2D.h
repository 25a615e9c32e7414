/*
 * Nothing is rendered: a draw call adds a record to the list of its kind, and many calls also add
 * a line to ops. Blend, clip and batch records note how long other lists were at that moment,
 * which lets a test work out the sprites drawn under each. Textures are handed out as pointers
 * into a deque, and those pointers tie together the records, the target names and the texel
 * buffers. ClearRecords begins a new recording but keeps textures, targets and texel buffers, so
 * pointers and names stay good from one frame to the next.
 */
#pragma once
// Records what the game draws through GameDraw2D, and installs itself as the backend while it lives.
// Textures made over an image get the fake's atlas size; those made without one have size 0; screen
// targets have the size asked for. Besides the records by kind, ops keeps the screen work in order as
// short texts ("copy target2", "sprite target1 ffffff3f 1.5,1.5-161.5,121.5", "fill 000000ff", "blend 0",
// "z 1 0 3", "fog 0", "depth2d -10000", "register 0 ff0000ff", "projection 1", "state 1 4 1 0 1", "copy target0
// filter 100", "flush", "lock target0", "unlock target0 1", "alpha-only 1", "colour-only 0"), with a screen
// target named by its creation index. A screen target's texels are the synthetic buffer a test gave it with
// SetTexels; without one its lock fails.
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game2/system/gfx/GameDraw2D.h"

class FakeGameDraw2D final : public GameDraw2D {
public:
    // An unrotated sprite has two opposite corners in x0, y0, x1, y1, with angle 0 and scale 1. A
    // rotated one leaves x1 and y1 at 0, so its size cannot be read from them.
    struct Sprite {
        GameTexture* texture;
        uint32_t colour;
        float x0, y0, x1, y1; // rotated sprites: x0, y0 the placed pivot
        float s0, t0, s1, t1;
        bool rotated;
        float pivotX, pivotY, angle, scaleX, scaleY;
    };
    struct Fill {
        uint32_t colour;
        float x0, y0, x1, y1;
    };
    struct Quad {
        GameTexture* texture;
        uint32_t colour;
        float corners[4][2];
        // The order is s0, t0, s1, t1; a filled quad has all four at 0.
        std::array<float, 4> uv;
    };
    struct Target {
        GameTexture* texture;
        uint32_t copyFormat;
    };
    // A blend preset and the numbers of fills and sprites drawn before it.
    struct Blend {
        int32_t preset;
        // A preset set after two fills and three sprites has the counts 2 and 3: it covers
        // fills[2] and sprites[3] onward, up to the counts of the next Blend.
        size_t fillsBefore;
        size_t spritesBefore;
    };
    struct Clip {
        std::array<int32_t, 4> rect; // x, y, width, height
        size_t spritesBefore;
    };
    // The count is the one announced at the start, and is not checked against the sprites that
    // follow; a test can compare the two from firstSprite on.
    struct Batch {
        int32_t count;
        GameTexture* texture;
        size_t firstSprite; // index into sprites
        bool ended;
    };

    FakeGameDraw2D() { SetGameDraw(this); }
    ~FakeGameDraw2D() { SetGameDraw(nullptr); }

    GameTexture* CreateTexture(void* image, uint32_t /*size*/) override
    {
        // An entry is made even for a null image, so the result is never null. Screen targets
        // share this deque but add nothing to images, so the indexes of the two lists part once a
        // target has been made.
        GameTexture& texture = textures.emplace_back();
        if (image != nullptr) {
            texture.width = atlasWidth;
            texture.height = atlasHeight;
        }
        images.push_back(image);
        return &texture;
    }
    // The texture stays in the deque, so its pointer can still be compared or named after release,
    // and a second release shows as a second entry.
    void ReleaseTexture(GameTexture* texture) override { released.push_back(texture); }
    GameTexture* CreateScreenTarget(int32_t width, int32_t height, uint32_t copyFormat) override
    {
        // A refused target leaves no record and takes no index, so the next one that succeeds gets
        // the number this one would have had.
        if (refuseTargets)
            return nullptr;
        GameTexture& texture = textures.emplace_back();
        texture.width = width;
        texture.height = height;
        targets.push_back({&texture, copyFormat});
        return &texture;
    }
    void CopyScreen(GameTexture* target) override
    {
        screenCopies.push_back(target);
        ops.push_back("copy " + Name(target));
    }
    bool CopyScreenFiltered(GameTexture* target, int32_t filter) override
    {
        // The line is written before the refusal, so a failed copy shows in ops but not in
        // screenCopies. A pointer that is not a screen target, null included, is refused here,
        // whereas CopyScreen records whatever it is given.
        ops.push_back(Text("copy %s filter %d", Name(target).c_str(), filter));
        if (refuseCopies || Name(target) == "texture")
            return false;
        screenCopies.push_back(target);
        return true;
    }
    void FlushAndWait() override { ops.push_back("flush"); }
    bool LockTexels(GameTexture* target, GameTexels* out) override
    {
        // The attempt is logged even if the lock then fails. On success the caller gets the test's
        // own bytes and not a copy, so its writes land there directly.
        ops.push_back("lock " + Name(target));
        auto found = texelBuffers.find(target);
        if (found == texelBuffers.end())
            return false;
        *out = {found->second.bytes.data(), found->second.pitch, found->second.width, found->second.height};
        return true;
    }
    void UnlockTexels(GameTexture* target, bool writeBack) override
    {
        // The flag is only recorded: texels written under the lock stay in the buffer even with
        // writeBack false.
        ops.push_back(Text("unlock %s %d", Name(target).c_str(), int(writeBack)));
    }
    void SetTextureAlphaOnly(bool on) override { ops.push_back(Text("alpha-only %d", int(on))); }
    void SetTextureColourOnly(bool on) override { ops.push_back(Text("colour-only %d", int(on))); }
    // A target's texels: width x height texels of four bytes, rows pitch bytes apart (pitch 0: packed).
    struct TexelBuffer {
        std::vector<uint8_t> bytes;
        uint32_t pitch;
        int32_t width;
        int32_t height;
    };
    TexelBuffer& SetTexels(GameTexture* target, int32_t width, int32_t height, uint32_t pitch = 0)
    {
        // A width of 8 and a height of 4 with pitch 0 give rows of 32 bytes and 128 bytes in all;
        // pitch 64 gives 256 bytes, the second half of each row being padding.
        const uint32_t rowBytes = pitch != 0 ? pitch : uint32_t(width) * 4u;
        TexelBuffer& buffer = texelBuffers[target];
        // Calling this again for the same target replaces the bytes with zeros, and texel pointers
        // from an earlier lock no longer hold. Buffers of other targets are not moved, as map
        // entries stay in place.
        buffer = {std::vector<uint8_t>(size_t(rowBytes) * size_t(height), 0), rowBytes, width, height};
        return buffer;
    }

    void SetDrawState(int32_t mode, int32_t blend, int32_t preset, int32_t alphaFlag, int32_t vertexPreset) override
    {
        drawStates.push_back({mode, blend, preset, alphaFlag, vertexPreset});
        ops.push_back(Text("state %d %d %d %d %d", mode, blend, preset, alphaFlag, vertexPreset));
    }
    void SetProjectionMode(int32_t mode) override { ops.push_back(Text("projection %d", mode)); }
    void SetZState(bool test, bool write, uint32_t comparison) override
    {
        ops.push_back(Text("z %d %d %u", int(test), int(write), comparison));
    }
    bool EnableFog(bool on) override
    {
        ops.push_back(Text("fog %d", int(on)));
        // The earlier state is returned so that a caller can put it back. Fog starts on, so a
        // first EnableFog(false) returns true.
        const bool was = fogOn;
        fogOn = on;
        return was;
    }
    void Set2DDepth(float depth) override { ops.push_back(Text("depth2d %g", depth)); }
    void SetColourRegister(uint32_t n, uint32_t colour) override { ops.push_back(Text("register %u %08x", n, colour)); }
    void DrawSprite2DRect(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        // The whole texture is used, so the coordinates run from 0 to 1 in both directions.
        sprites.push_back({texture, colour, x0, y0, x1, y1, 0, 0, 1, 1, false, 0, 0, 0, 1, 1});
        ops.push_back(Text("sprite %s %08x %g,%g-%g,%g", Name(texture).c_str(), colour, x0, y0, x1, y1));
    }
    void SetBlendPreset(int32_t preset) override
    {
        blendPresets.push_back({preset, fills.size(), sprites.size()});
        ops.push_back(Text("blend %d", preset));
    }
    void SetClip(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // Clips write no line to ops; their place among the sprites is known only from the count
        // stored here.
        clips.push_back({{x, y, width, height}, sprites.size()});
    }
    void BeginSpriteBatch(int32_t count, GameTexture* texture) override
    {
        batches.push_back({count, texture, sprites.size(), false});
    }
    void EndSpriteBatch() override
    {
        // An end with no batch recorded is ignored. Otherwise the latest batch is marked, so a
        // batch begun before it and not yet ended stays marked as open.
        if (!batches.empty())
            batches.back().ended = true;
    }
    void DrawSprite2DUV(GameTexture* texture, uint32_t colour, float x0, float y0, float x1, float y1, float s0,
                        float t0, float s1, float t1) override
    {
        sprites.push_back({texture, colour, x0, y0, x1, y1, s0, t0, s1, t1, false, 0, 0, 0, 1, 1});
        // The line has no texture coordinates; a test that cares about them must read the sprite
        // record.
        ops.push_back(Text("sprite %s %08x %g,%g-%g,%g", Name(texture).c_str(), colour, x0, y0, x1, y1));
    }
    void DrawSprite2DUVRotated(GameTexture* texture, uint32_t colour, float x, float y, float pivotX, float pivotY,
                               float s0, float t0, float s1, float t1, float angle, float scaleX,
                               float scaleY) override
    {
        // Rotated sprites get a record but no line in ops, so their order against fills or copies
        // cannot be read there.
        sprites.push_back({texture, colour, x, y, 0, 0, s0, t0, s1, t1, true, pivotX, pivotY, angle, scaleX, scaleY});
    }
    void DrawSprite2DQuad(GameTexture* texture, uint32_t colour, const float (&corners)[4][2], float s0, float t0,
                          float s1, float t1) override
    {
        Quad& quad = quads.emplace_back();
        quad.texture = texture;
        quad.colour = colour;
        // Built-in arrays cannot be assigned whole, so the corners are copied one number at a
        // time.
        for (int i = 0; i < 4; ++i) {
            quad.corners[i][0] = corners[i][0];
            quad.corners[i][1] = corners[i][1];
        }
        quad.uv = {s0, t0, s1, t1};
    }
    void FillRect2D(uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        fills.push_back({colour, x0, y0, x1, y1});
        ops.push_back(Text("fill %08x %g,%g-%g,%g", colour, x0, y0, x1, y1));
    }
    // Recorded among the quads, without a texture.
    void FillQuad2D(uint32_t colour, const float (&corners)[4][2]) override
    {
        // A filled quad is not counted in a Blend's fillsBefore, which looks at fills alone.
        Quad& quad = quads.emplace_back();
        quad.texture = nullptr;
        quad.colour = colour;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i][0] = corners[i][0];
            quad.corners[i][1] = corners[i][1];
        }
        quad.uv = {};
    }
    void DrawRectFrame2D(uint32_t colour, float x0, float y0, float x1, float y1) override
    {
        // Outlines share the Fill type but have their own list, so they do not shift the fill
        // counts that Blend records hold.
        frames.push_back({colour, x0, y0, x1, y1});
        ops.push_back(Text("frame %08x %g,%g-%g,%g", colour, x0, y0, x1, y1));
    }

    // "targetN" for the Nth screen target made, else "texture".
    std::string Name(const GameTexture* texture) const
    {
        // The index follows the order of creation and does not change when a target is released,
        // so a name means the same target for the fake's whole life.
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].texture == texture)
                return "target" + std::to_string(i);
        return "texture";
    }
    template <typename... Args>
    static std::string Text(const char* format, Args... args)
    {
        char text[160];
        // Text longer than 159 characters is cut off. The arguments go through C varargs, so a
        // string must be passed as c_str(); the temporary from Name lives until the full call
        // ends, which is long enough.
        std::snprintf(text, sizeof text, format, args...);
        return text;
    }

    // The lists are emptied together because blend, clip and batch records hold positions in
    // sprites and fills; clearing only some would leave those positions pointing at the wrong
    // entries. The images, the released list and the fog state are kept.
    void ClearRecords()
    {
        sprites.clear();
        fills.clear();
        frames.clear();
        quads.clear();
        batches.clear();
        drawStates.clear();
        blendPresets.clear();
        clips.clear();
        screenCopies.clear();
        ops.clear();
    }

    // The size is copied into a texture as it is created, so a change here affects only textures
    // made afterwards.
    int32_t atlasWidth = 512;
    int32_t atlasHeight = 256;
    std::deque<GameTexture> textures; // stable addresses
    std::vector<const void*> images;
    std::vector<GameTexture*> released;
    std::vector<std::array<int32_t, 5>> drawStates;
    std::vector<Fill> frames; // rectangle outlines
    std::vector<Blend> blendPresets;
    std::vector<Clip> clips;
    std::vector<Target> targets;
    std::vector<GameTexture*> screenCopies;
    std::vector<std::string> ops;
    bool fogOn = true;
    // Both refusals stay in force until the test turns them off again.
    bool refuseTargets = false;
    bool refuseCopies = false;
    std::map<const GameTexture*, TexelBuffer> texelBuffers;
    std::vector<Batch> batches;
    std::vector<Sprite> sprites;
    std::vector<Fill> fills;
    std::vector<Quad> quads;
};
