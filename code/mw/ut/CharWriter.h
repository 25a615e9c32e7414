#pragma once
// Draws single characters of a sheet font as textured quads through the graphics emulation, and holds
// the drawing state the text writer builds on: text colour and gradation, colour mapping, alpha, scale,
// fixed width, texture filters and the cursor. A writer is a plain value that may be copied; the font is
// borrowed. Call SetupGX before a run of characters (and again after anything else changed the graphics
// state), then Print per character. Main thread only, like the emulation.
//
// Every operation checks the writer (and those that read the font, the font) and reports a failed check,
// then goes on.
#include <cstdint>

#include "console/gx/GxStateBlock.h"
#include "mw/ut/Font.h"

namespace mw::ut {

// Red, green, blue, alpha.
using Color = GxColor;

class CharWriter {
public:
    enum GradationMode : uint32_t { GRADMODE_NONE = 0, GRADMODE_H = 1, GRADMODE_V = 2 };

    CharWriter();

    void SetColorMapping(Color min, Color max);
    void ResetColorMapping();
    void SetTextColor(Color start);
    // Gradation from start to end, horizontal (left to right) or vertical (top to bottom).
    void SetGradationMode(GradationMode mode, Color start, Color end);
    void ResetGradation();
    // Multiplies every corner's alpha.
    void SetAlpha(uint8_t alpha);

    void SetScale(float h, float v);
    void SetScale(float both) { SetScale(both, both); }
    float GetScaleH() const;
    float GetScaleV() const;
    // Scales the font to the given size in screen units. A font width or height below 1 is reported and
    // leaves that scale as it was, so the scale stays finite.
    void SetFontSize(float width, float height);
    void SetFontSize(float height);
    float GetFontWidth() const;
    float GetFontHeight() const;
    float GetFontAscent() const;
    float GetFontDescent() const;

    void SetFixedWidth(bool fixed, float width);
    bool IsWidthFixed() const;
    float GetFixedWidth() const;

    void SetCursor(float x, float y);
    void SetCursor(float x, float y, float z);
    void SetCursorX(float x);
    void SetCursorY(float y);
    void MoveCursorX(float dx);
    void MoveCursorY(float dy);
    float GetCursorX() const;
    float GetCursorY() const;

    void SetFont(const Font* font);
    const Font* GetFont() const;

    void ResetTextureFilter();
    // Forgets the sheet bound last, so that the next character binds its sheet again. Shared by all writers.
    static void ResetTextureCache();

    void SetupGX();
    // Draws code at the cursor and moves the cursor right by the advance, which it returns.
    float Print(uint16_t code);

    // Top-left, top-right, bottom-left, bottom-right colour of the next quad.
    const Color* GetVertexColors() const { return mVertexColor; }

private:
    // The sheet bound to texture map slot 0 by the last character drawn, with its filters.
    struct LoadingTexture {
        uint32_t slot;
        const void* texture;
        uint32_t minFilter;
        uint32_t magFilter;
        friend bool operator==(const LoadingTexture&, const LoadingTexture&) = default;
    };
    static LoadingTexture& SharedLoadingTexture();

    void UpdateVertexColor();
    void PrintGlyph(float x, float y, float z, const Glyph& glyph);
    void LoadTexture(const Glyph& glyph);
    void CheckThis() const;
    void CheckFont() const;

    Color mColorMappingMin;
    Color mColorMappingMax;
    Color mVertexColor[4];
    Color mTextColorStart;
    Color mTextColorEnd;
    uint32_t mGradationMode;
    float mScaleH;
    float mScaleV;
    float mCursorX;
    float mCursorY;
    float mCursorZ;
    uint32_t mFilterMin;
    uint32_t mFilterMag;
    uint8_t mAlpha;
    bool mIsWidthFixed;
    float mFixedWidth;
    const Font* mFont;
};

} // namespace mw::ut
