/*
 * Draws single characters of a font as textured quads at a cursor that moves on after each one.
 * SetupGX must run before printing: it picks the texture stages from the colour mapping and the
 * font's sheet format and sets the vertex layout that PrintGlyph then writes. Print fetches the
 * glyph, places it and advances the cursor, while LoadTexture binds the glyph's sheet only when it
 * differs from the last one. That last binding is shared by all writers, so drawing code that
 * binds textures itself has to be followed by ResetTextureCache or SetupGX.
 */
#include "mw/ut/CharWriter.h"

#include "console/gx/GxPixelState.h"
#include "console/gx/GxPrimitive.h"
#include "console/gx/GxTexCache.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxVertexState.h"
#include "mw/db/DbCheck.h"

namespace mw::ut {

namespace {

constexpr Color kWhite = {0xFF, 0xFF, 0xFF, 0xFF};
// Together with kWhite this is the neutral mapping range; SetupGX compares with exactly these two
// values to decide whether the mapping stages are needed.
constexpr Color kTransparentBlack = {0, 0, 0, 0};
// LoadTexture asks for slot 0, so a record holding this value matches no request and the next
// glyph binds its sheet.
constexpr uint32_t kNoSlot = 255;
constexpr uint32_t kLinear = 1;

// Emulation codes the set-ups use.
constexpr uint32_t kQuads = 0x80;
constexpr uint32_t kColour0Alpha0 = 4;
constexpr uint32_t kColour1Alpha1 = 5;
constexpr uint32_t kSourceRegister = 0;
constexpr uint32_t kSourceVertex = 1;
constexpr uint32_t kDiffuseNone = 0;
constexpr uint32_t kAttenuationNone = 2;
constexpr uint32_t kTexGenMatrix2x4 = 1;
constexpr uint32_t kTexCoord0Source = 4;
constexpr uint32_t kIdentityTexMatrix = 60;
constexpr uint32_t kIdentityPostMatrix = 125;
constexpr uint32_t kNone = 255;
constexpr uint32_t kAttrPosition = 9;
constexpr uint32_t kAttrColour0 = 11;
constexpr uint32_t kAttrTexture0 = 13;
constexpr uint32_t kDirect = 1;

// Red goes in the top byte and alpha in the lowest: {0x12, 0x34, 0x56, 0x78} becomes 0x12345678.
uint32_t Packed(Color c)
{
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

// Add, no bias, scale 1, clamped, into the previous-result register.
void CombineIntoPrevious(uint32_t stage)
{
    GxSetTevColorCombine(stage, 0, 0, 0, true, 0);
    GxSetTevAlphaCombine(stage, 0, 0, 0, true, 0);
    GxSetTevSwapMode(stage, 0, 0);
    GxSetTevDirect(stage);
}

void SetupCommon()
{
    GxSetFog(0, 0.0f, 0.0f, 0.0f, 0.0f, kTransparentBlack);
    GxSetTevSwapModeTable(0, 0, 1, 2, 3);
    GxSetNumChans(1);
    // Lighting is off and the material comes from the vertex, so the corner colours reach the
    // stages unchanged.
    GxSetChannelControl(kColour0Alpha0, false, kSourceRegister, kSourceVertex, 0, kDiffuseNone, kAttenuationNone);
    GxSetChannelControl(kColour1Alpha1, false, kSourceRegister, kSourceRegister, 0, kDiffuseNone,
                        kAttenuationNone);
    GxSetTexGenCount(1);
    GxSetTexCoordGen(0, kTexGenMatrix2x4, kTexCoord0Source, kIdentityTexMatrix, false, kIdentityPostMatrix);
    GxSetIndirectStageCount(0);
    GxSetBlendEquation(1, 4, 5, 15);
}

void SetupVertexFormat()
{
    GxSetVertexAttrFormat(0, kAttrPosition, 1, 4, 0);
    GxSetVertexAttrFormat(0, kAttrColour0, 1, 5, 0);
    // The 15 is the number of fraction bits, which makes 0x8000 stand for 1.0; PrintGlyph scales
    // its coordinates to match.
    GxSetVertexAttrFormat(0, kAttrTexture0, 1, 2, 15);
    // Attributes enabled by earlier drawing must go, or the hardware would expect more data per
    // vertex than PrintGlyph writes.
    GxClearVertexDescriptor();
    GxSetVertexDescriptor(kAttrPosition, kDirect);
    GxSetVertexDescriptor(kAttrColour0, kDirect);
    GxSetVertexDescriptor(kAttrTexture0, kDirect);
}

// Texture colour and alpha times the vertex colour and alpha.
void SetupDefault()
{
    SetupCommon();
    GxSetTevStageCount(1);
    GxSetTevStageOrder(0, 0, 0, kColour0Alpha0);
    GxSetTevColorInputs(0, 15, 8, 10, 15);
    GxSetTevAlphaInputs(0, 7, 4, 5, 7);
    CombineIntoPrevious(0);
    SetupVertexFormat();
}

// Sheets that hold only coverage: the colour is the vertex colour alone.
void SetupIntensity()
{
    SetupCommon();
    GxSetTevStageCount(1);
    GxSetTevStageOrder(0, 0, 0, kColour0Alpha0);
    GxSetTevColorInputs(0, 15, 15, 15, 10);
    GxSetTevAlphaInputs(0, 7, 4, 5, 7);
    CombineIntoPrevious(0);
    SetupVertexFormat();
}

// The texture value runs from min to max, then takes the vertex colour.
void SetupColorMapping(Color min, Color max)
{
    // Stage 0 blends from min to max by the texture value and stage 1 multiplies by the vertex
    // colour. With min 40 and max 240, a half-bright texel gives about 140, and a half-bright
    // vertex colour then brings it to about 70.
    SetupCommon();
    GxSetTevStageCount(2);
    GxSetTevRegisterColor(1, min);
    GxSetTevRegisterColor(2, max);
    GxSetTevStageOrder(0, 0, 0, kNone);
    GxSetTevColorInputs(0, 2, 4, 8, 15);
    GxSetTevAlphaInputs(0, 1, 2, 4, 7);
    CombineIntoPrevious(0);
    GxSetTevStageOrder(1, kNone, kNone, kColour0Alpha0);
    GxSetTevColorInputs(1, 15, 0, 10, 15);
    GxSetTevAlphaInputs(1, 7, 0, 5, 7);
    CombineIntoPrevious(1);
    SetupVertexFormat();
}

} // namespace

CharWriter::LoadingTexture& CharWriter::SharedLoadingTexture()
{
    static LoadingTexture loading = {kNoSlot, nullptr, kLinear, kLinear};
    return loading;
}

CharWriter::CharWriter()
    : mColorMappingMin(kTransparentBlack), mColorMappingMax(kWhite), mVertexColor{kWhite, kWhite, kWhite, kWhite},
      mTextColorStart(kWhite), mTextColorEnd(kWhite), mGradationMode(GRADMODE_NONE), mScaleH(1.0f), mScaleV(1.0f),
      mCursorX(0.0f), mCursorY(0.0f), mCursorZ(0.0f), mFilterMin(kLinear), mFilterMag(kLinear), mAlpha(255),
      mIsWidthFixed(false), mFixedWidth(0.0f), mFont(nullptr)
{
    // The record is shared, so creating a writer also makes the other writers bind their sheet
    // again.
    ResetTextureCache();
}

void CharWriter::CheckThis() const
{
    MW_VALID_POINTER(this);
}

void CharWriter::CheckFont() const
{
    MW_VALID_POINTER(mFont);
}

// Only stores the range; it reaches the hardware at the next SetupGX, unlike the text colours,
// which go out with each glyph.
void CharWriter::SetColorMapping(Color min, Color max)
{
    CheckThis();
    mColorMappingMin = min;
    mColorMappingMax = max;
}

void CharWriter::ResetColorMapping()
{
    SetColorMapping(kTransparentBlack, kWhite);
}

// The end colour stays as it was, so with a gradation active only the start side changes.
void CharWriter::SetTextColor(Color start)
{
    CheckThis();
    mTextColorStart = start;
    UpdateVertexColor();
}

void CharWriter::SetGradationMode(GradationMode mode, Color start, Color end)
{
    CheckThis();
    mGradationMode = mode;
    mTextColorStart = start;
    mTextColorEnd = end;
    UpdateVertexColor();
}

// Both colours are kept; all corners go back to the start colour.
void CharWriter::ResetGradation()
{
    CheckThis();
    mGradationMode = GRADMODE_NONE;
    UpdateVertexColor();
}

void CharWriter::SetAlpha(uint8_t alpha)
{
    CheckThis();
    mAlpha = alpha;
    UpdateVertexColor();
}

// Corners are numbered top left, top right, bottom left, bottom right. The horizontal mode gives
// the end colour to 1 and 3, the vertical mode to 2 and 3. Every setter of a colour, mode or alpha
// must call this, since PrintGlyph reads only the corners.
void CharWriter::UpdateVertexColor()
{
    mVertexColor[0] = mTextColorStart;
    mVertexColor[1] = mGradationMode == GRADMODE_H ? mTextColorEnd : mTextColorStart;
    mVertexColor[2] = mGradationMode == GRADMODE_V ? mTextColorEnd : mTextColorStart;
    mVertexColor[3] = mGradationMode == GRADMODE_NONE ? mTextColorStart : mTextColorEnd;
    // The writer's alpha scales the colour's own: 200 with mAlpha 128 gives 100, and 255 changes
    // nothing. Starting from the text colours each time keeps repeated calls from compounding.
    for (Color& corner : mVertexColor)
        corner.a = uint8_t(uint32_t(corner.a) * mAlpha / 255);
}

void CharWriter::SetScale(float h, float v)
{
    CheckThis();
    mScaleH = h;
    mScaleV = v;
}

float CharWriter::GetScaleH() const
{
    CheckThis();
    return mScaleH;
}

float CharWriter::GetScaleV() const
{
    CheckThis();
    return mScaleV;
}

// The size is kept only as a scale: a font 24 wide asked for 36 gets 1.5. A later SetFont keeps
// that scale, so the size in units changes with the font. A font dimension below 1 leaves its
// scale as it was.
void CharWriter::SetFontSize(float width, float height)
{
    CheckThis();
    CheckFont();
    if (mFont == nullptr)
        return;
    const int32_t fontWidth = mFont->GetWidth();
    const int32_t fontHeight = mFont->GetHeight();
    if (MW_MIN_ASSERT(mFont->GetWidth(), 1))
        mScaleH = width / float(fontWidth);
    if (MW_MIN_ASSERT(mFont->GetHeight(), 1))
        mScaleV = height / float(fontHeight);
}

void CharWriter::SetFontSize(float height)
{
    CheckThis();
    CheckFont();
    if (mFont == nullptr)
        return;
    const int32_t fontHeight = mFont->GetHeight();
    // One factor for both directions keeps the font's proportions.
    if (MW_MIN_ASSERT(mFont->GetHeight(), 1))
        mScaleH = mScaleV = height / float(fontHeight);
}

// Needs a font set beforehand, as do the other font measurements below; the result follows the
// current scale.
float CharWriter::GetFontWidth() const
{
    CheckThis();
    CheckFont();
    return float(mFont->GetWidth()) * mScaleH;
}

float CharWriter::GetFontHeight() const
{
    CheckThis();
    CheckFont();
    return float(mFont->GetHeight()) * mScaleV;
}

float CharWriter::GetFontAscent() const
{
    CheckThis();
    CheckFont();
    return float(mFont->GetAscent()) * mScaleV;
}

float CharWriter::GetFontDescent() const
{
    CheckThis();
    CheckFont();
    return float(mFont->GetDescent()) * mScaleV;
}

// The width is the final advance in cursor units; the horizontal scale is not applied to it.
void CharWriter::SetFixedWidth(bool fixed, float width)
{
    CheckThis();
    mIsWidthFixed = fixed;
    mFixedWidth = width;
}

bool CharWriter::IsWidthFixed() const
{
    CheckThis();
    return mIsWidthFixed;
}

float CharWriter::GetFixedWidth() const
{
    CheckThis();
    return mFixedWidth;
}

// Leaves z as it was.
void CharWriter::SetCursor(float x, float y)
{
    CheckThis();
    mCursorX = x;
    mCursorY = y;
}

void CharWriter::SetCursor(float x, float y, float z)
{
    CheckThis();
    mCursorX = x;
    mCursorY = y;
    mCursorZ = z;
}

void CharWriter::SetCursorX(float x)
{
    CheckThis();
    mCursorX = x;
}

void CharWriter::SetCursorY(float y)
{
    CheckThis();
    mCursorY = y;
}

void CharWriter::MoveCursorX(float dx)
{
    CheckThis();
    mCursorX += dx;
}

void CharWriter::MoveCursorY(float dy)
{
    CheckThis();
    mCursorY += dy;
}

float CharWriter::GetCursorX() const
{
    CheckThis();
    return mCursorX;
}

float CharWriter::GetCursorY() const
{
    CheckThis();
    return mCursorY;
}

// The hardware set-up is not touched, so SetupGX has to run again when the new font's sheets need
// other stages.
void CharWriter::SetFont(const Font* font)
{
    CheckThis();
    mFont = font;
}

const Font* CharWriter::GetFont() const
{
    CheckThis();
    return mFont;
}

// The filters are part of the record LoadTexture compares, so a change takes effect at the next
// glyph even on the same sheet.
void CharWriter::ResetTextureFilter()
{
    CheckThis();
    mFilterMin = kLinear;
    mFilterMag = kLinear;
}

void CharWriter::ResetTextureCache()
{
    SharedLoadingTexture().slot = kNoSlot;
    SharedLoadingTexture().texture = nullptr;
}

void CharWriter::SetupGX()
{
    CheckThis();
    ResetTextureCache();
    // The mapping takes precedence over the sheet format; the font is not even looked at here.
    if (mColorMappingMin != kTransparentBlack || mColorMappingMax != kWhite) {
        SetupColorMapping(mColorMappingMin, mColorMappingMax);
        return;
    }
    if (mFont == nullptr) {
        SetupDefault();
        return;
    }
    const int32_t format = mFont->GetTextureFormat();
    if (format == 0 || format == 1) {
        SetupIntensity();
    } else {
        // An unknown format is reported but still drawn with the default stages.
        if (format < 2 || format > 6)
            db::ReportWarning(__FILE__, __LINE__, "CharWriter::SetupGX: Unknown font sheet format(=%d)", int(format));
        SetupDefault();
    }
}

// Returns the distance the cursor moved, or 0 without a font, in which case the cursor stays.
float CharWriter::Print(uint16_t code)
{
    CheckThis();
    CheckFont();
    MW_ASSERT(code != Font::INVALID_CHARACTER_CODE);
    if (mFont == nullptr)
        return 0.0f;
    Glyph glyph = {};
    mFont->GetGlyph(&glyph, code);

    const float width = float(glyph.charWidth) * mScaleH;
    float left = float(glyph.left) * mScaleH;
    float advance = width;
    if (mIsWidthFixed) {
        // Centres the character in its fixed cell: width 12 in a cell of 20 shifts it by 4 and the
        // cursor moves 20. A character wider than the cell gets a negative shift and sticks out
        // equally on both sides.
        left += (mFixedWidth - width) * 0.5f;
        advance = mFixedWidth;
    }
    // The cursor's y is the quad's top edge; the font's ascent is not taken into account.
    PrintGlyph(mCursorX + left, mCursorY, mCursorZ, glyph);
    mCursorX += advance;
    return advance;
}

void CharWriter::PrintGlyph(float x, float y, float z, const Glyph& glyph)
{
    const bool wide = MW_MIN_ASSERT(glyph.texWidth, 1);
    const bool tall = MW_MIN_ASSERT(glyph.texHeight, 1);
    // An empty sheet has no texel to map to; the quad is left out rather than divide by zero.
    if (!wide || !tall)
        return;
    // Texel positions become fractions of the sheet with 0x8000 as 1.0: in a sheet 256 wide, a
    // cell at 24 with a glyph 16 wide gives 3072 and 5120. The sheet's far edge is 0x8000 itself,
    // which still fits the 16 bits written below.
    const uint32_t s0 = uint32_t(glyph.cellX) * 0x8000u / glyph.texWidth;
    const uint32_t s1 = (uint32_t(glyph.cellX) + glyph.glyphWidth) * 0x8000u / glyph.texWidth;
    const uint32_t t0 = uint32_t(glyph.cellY) * 0x8000u / glyph.texHeight;
    const uint32_t t1 = (uint32_t(glyph.cellY) + glyph.height) * 0x8000u / glyph.texHeight;
    // The quad spans the glyph's image width, while Print advances by the character width; the two
    // may differ.
    const float right = x + float(glyph.glyphWidth) * mScaleH;
    const float bottom = y + float(glyph.height) * mScaleV;

    // The binding has to be done before the primitive begins, as only vertex data may follow until
    // GxEnd.
    LoadTexture(glyph);

    GxBeginPrimitive(kQuads, 0, 4);
    // Each vertex is written as position, colour, texture coordinate, the order in which the
    // hardware reads the direct attributes.
    GxWrite3f32(x, y, z);
    GxWriteColor(Packed(mVertexColor[0]));
    GxWrite2u16(uint16_t(s0), uint16_t(t0));
    GxWrite3f32(right, y, z);
    GxWriteColor(Packed(mVertexColor[1]));
    GxWrite2u16(uint16_t(s1), uint16_t(t0));
    GxWrite3f32(right, bottom, z);
    // The quad's corners go round its outline, so bottom right (3) comes before bottom left (2).
    GxWriteColor(Packed(mVertexColor[3]));
    GxWrite2u16(uint16_t(s1), uint16_t(t1));
    GxWrite3f32(x, bottom, z);
    GxWriteColor(Packed(mVertexColor[2]));
    GxWrite2u16(uint16_t(s0), uint16_t(t1));
    GxEnd();
}

void CharWriter::LoadTexture(const Glyph& glyph)
{
    const LoadingTexture wanted = {0, glyph.sheet, mFilterMin, mFilterMag};
    // A run of characters from one sheet with the same filters binds it once.
    if (wanted == SharedLoadingTexture())
        return;
    // The sheet pointer is either a ready texture object or plain image data, for which the cache
    // supplies an object by address, size and format.
    GxTexObject* texture = GxIsTexObject(glyph.sheet)
                               ? static_cast<GxTexObject*>(const_cast<void*>(glyph.sheet))
                               : GxTextureCache::Lookup(glyph.sheet, glyph.texWidth, glyph.texHeight,
                                                        glyph.texFormat, 0, 0, false, false);
    if (texture != nullptr) {
        // The filter is stored in the texture object, so it must be set before the object is
        // bound.
        GxInitTexObjFilter(texture, mFilterMin, mFilterMag, 0.0f, 0.0f, 0.0f, 0, 0);
        GxBindTexture(texture, 0);
    }
    SharedLoadingTexture() = wanted;
}

} // namespace mw::ut
