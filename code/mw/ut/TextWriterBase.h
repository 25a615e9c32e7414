#pragma once
// Prints and measures texts with a sheet font: formatted printing into a bounded buffer, lines with line
// and character spacing, tab stops, an optional width limit that breaks lines, placement of the whole
// block and alignment of each line, and the rectangle a text covers. Control codes go to the tag
// processor. One class per character type: byte texts (char) and 16-bit texts (char16_t), in the
// encoding of the font's reader; lengths count units of the type, not decoded codes.
//
// Print and the formatted forms print on a copy and take over only its cursor; the Mutable forms print
// on the writer itself, keeping whatever a tag processor changed. Measuring never changes the writer.
#include <cstdarg>
#include <cstdint>

#include "mw/ut/CharWriter.h"
#include "mw/ut/TagProcessorBase.h"

namespace mw::ut {

template <typename CharT>
class TextWriterBase : public CharWriter {
public:
    // Draw flags: bits 0-1 align each line in the block, bits 4-5 place the block horizontally and bits
    // 8-9 vertically relative to the cursor.
    static constexpr uint32_t DRAWFLAG_ALIGN_TEXT_CENTER = 0x1;
    static constexpr uint32_t DRAWFLAG_ALIGN_TEXT_RIGHT = 0x2;
    static constexpr uint32_t DRAWFLAG_ALIGN_H_CENTER = 0x10;
    static constexpr uint32_t DRAWFLAG_ALIGN_H_RIGHT = 0x20;
    static constexpr uint32_t DRAWFLAG_ALIGN_V_CENTER = 0x100;
    static constexpr uint32_t DRAWFLAG_ALIGN_V_BOTTOM = 0x200;
    static constexpr uint32_t DRAWFLAG_ALIGN_V_BASELINE = 0x300;

    TextWriterBase();

    // The format buffer of this character type, shared by every writer of it and unlocked: with one set,
    // two writers must not format at once. With none, each call formats into a buffer of its own of the
    // set size. Both return the buffer set before.
    static CharT* SetBuffer(CharT* buffer, uint32_t size);
    static CharT* SetBuffer(uint32_t size);
    static CharT* GetBuffer();
    static uint32_t GetBufferSize();

    void SetWidthLimit(float limit);
    void ResetWidthLimit();
    float GetWidthLimit() const;
    void SetCharSpace(float space);
    float GetCharSpace() const;
    void SetLineSpace(float space);
    float GetLineSpace() const;
    // The distance from one line's baseline to the next: the font's line feed, scaled, plus the line space.
    void SetLineHeight(float height);
    float GetLineHeight() const;
    void SetTabWidth(int32_t width);
    int32_t GetTabWidth() const;
    void SetDrawFlag(uint32_t flags);
    uint32_t GetDrawFlag() const;
    void SetTagProcessor(TagProcessorBase<CharT>* tagProcessor);
    void ResetTagProcessor();
    TagProcessorBase<CharT>* GetTagProcessor() const;

    // Each returns the width of the block printed.
    float Printf(const CharT* format, ...);
    float VPrintf(const CharT* format, va_list args);
    float Print(const CharT* str);
    float Print(const CharT* str, int32_t length);
    float PrintfMutable(const CharT* format, ...);
    float VPrintfMutable(const CharT* format, va_list args);
    float PrintMutable(const CharT* str);
    float PrintMutable(const CharT* str, int32_t length);

    // The rectangle the text covers when printed from (0, 0).
    void CalcStringRect(Rect* pRect, const CharT* str) const;
    void CalcStringRect(Rect* pRect, const CharT* str, int32_t length) const;
    float CalcStringWidth(const CharT* str) const;
    float CalcStringWidth(const CharT* str, int32_t length) const;
    float CalcStringHeight(const CharT* str) const;
    float CalcStringHeight(const CharT* str, int32_t length) const;
    void CalcVStringRect(Rect* pRect, const CharT* format, va_list args) const;
    void CalcFormatStringRect(Rect* pRect, const CharT* format, ...) const;
    float CalcFormatStringWidth(const CharT* format, ...) const;
    float CalcFormatStringHeight(const CharT* format, ...) const;
    // The width of the first line only.
    float CalcLineWidth(const CharT* str, int32_t length) const;

private:
    // Formats into the shared or a temporary buffer and hands the text to print or measure; a text that
    // does not fit gives the length as the formatter reports it (a wide text: -1, which prints nothing).
    template <typename Use>
    auto Format(const CharT* format, va_list args, Use use) const;

    float PrintImpl(const CharT* str, int32_t length);
    float AdjustCursor(float* xOrigin, float* yOrigin, const CharT* str, int32_t length);
    bool CalcLineRect(Rect* pRect, const CharT** pStr, int32_t length);
    void CalcStringRectImpl(Rect* pRect, const CharT* str, int32_t length);
    // The entry checks of the string forms; false when the length is negative.
    bool CheckText(const CharT* str, int32_t length) const;

    float mWidthLimit;
    float mCharSpace;
    float mLineSpace;
    int32_t mTabWidth;
    uint32_t mDrawFlag;
    TagProcessorBase<CharT>* mTagProcessor;

    static CharT* mFormatBuffer;
    static uint32_t mFormatBufferSize;
    static TagProcessorBase<CharT> mDefaultTagProcessor;
};

extern template class TextWriterBase<char>;
extern template class TextWriterBase<char16_t>;

} // namespace mw::ut
