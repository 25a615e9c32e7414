/*
 * Prints and measures text that mixes characters with control codes, breaking lines at a width
 * limit and placing the block by draw flags. Formatted calls build their text in Format; drawing
 * then runs through PrintImpl and measuring through CalcLineRect, and both hand codes below ' ' to
 * the tag processor. Drawing relies on measuring to place and align lines, so the two loops must
 * break lines alike. Measuring works on copies of the writer, while the format buffer and default
 * tag processor are shared by all writers of one character type.
 */
#include "mw/ut/TextWriterBase.h"

#include <alloca.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "mw/db/DbCheck.h"
#include "mw/ut/WideFormat.h"

namespace mw::ut {

namespace {

int32_t FormatInto(char* buffer, uint32_t size, const char* format, va_list args)
{
    return vsnprintf(buffer, size, format, args);
}

int32_t FormatInto(char16_t* buffer, uint32_t size, const char16_t* format, va_list args)
{
    return FormatWide(buffer, size, format, args);
}

template <typename CharT>
int32_t Length(const CharT* str)
{
    int32_t length = 0;
    while (str[length] != 0)
        ++length;
    return length;
}

template <typename CharT>
const CharT* Position(const CharStrmReader& reader)
{
    return static_cast<const CharT*>(reader.GetCurrentPos());
}

void SetReader(CharStrmReader& reader, const char* str)
{
    reader.Set(str);
}

void SetReader(CharStrmReader& reader, const char16_t* str)
{
    reader.Set(str);
}

// The smallest rectangle holding both.
void Unite(Rect* into, const Rect& other)
{
    into->left = std::min(into->left, other.left);
    into->top = std::min(into->top, other.top);
    into->right = std::max(into->right, other.right);
    into->bottom = std::max(into->bottom, other.bottom);
}

} // namespace

// Null stands for no buffer set: Format then takes mFormatBufferSize characters from the stack on
// each call.
template <typename CharT>
CharT* TextWriterBase<CharT>::mFormatBuffer = nullptr;
template <typename CharT>
uint32_t TextWriterBase<CharT>::mFormatBufferSize = 256;
template <typename CharT>
TagProcessorBase<CharT> TextWriterBase<CharT>::mDefaultTagProcessor;

// FLT_MAX stands for no width limit, since the print and measure loops test for a limit below it.
template <typename CharT>
TextWriterBase<CharT>::TextWriterBase()
    : mWidthLimit(FLT_MAX), mCharSpace(0.0f), mLineSpace(0.0f), mTabWidth(4), mDrawFlag(0),
      mTagProcessor(&mDefaultTagProcessor)
{
}

// Nothing here frees the buffer, so it must outlive its use by any writer. The old pointer goes
// back to the caller, who can restore it later.
template <typename CharT>
CharT* TextWriterBase<CharT>::SetBuffer(CharT* buffer, uint32_t size)
{
    MW_VALID_POINTER(buffer);
    MW_MIN_ASSERT(size, 1u);
    CharT* previous = mFormatBuffer;
    mFormatBuffer = buffer;
    mFormatBufferSize = size;
    return previous;
}

// Goes back to stack buffers of size characters. The size must be at least 1, because Format
// subtracts 1 for the terminator in unsigned arithmetic.
template <typename CharT>
CharT* TextWriterBase<CharT>::SetBuffer(uint32_t size)
{
    MW_MIN_ASSERT(size, 1u);
    CharT* previous = mFormatBuffer;
    mFormatBuffer = nullptr;
    mFormatBufferSize = size;
    return previous;
}

template <typename CharT>
CharT* TextWriterBase<CharT>::GetBuffer()
{
    return mFormatBuffer;
}

template <typename CharT>
uint32_t TextWriterBase<CharT>::GetBufferSize()
{
    return mFormatBufferSize;
}

template <typename CharT>
void TextWriterBase<CharT>::SetWidthLimit(float limit)
{
    MW_VALID_POINTER(this);
    mWidthLimit = limit;
}

template <typename CharT>
void TextWriterBase<CharT>::ResetWidthLimit()
{
    SetWidthLimit(FLT_MAX);
}

template <typename CharT>
float TextWriterBase<CharT>::GetWidthLimit() const
{
    MW_VALID_POINTER(this);
    return mWidthLimit;
}

template <typename CharT>
void TextWriterBase<CharT>::SetCharSpace(float space)
{
    MW_VALID_POINTER(this);
    mCharSpace = space;
}

template <typename CharT>
float TextWriterBase<CharT>::GetCharSpace() const
{
    MW_VALID_POINTER(this);
    return mCharSpace;
}

template <typename CharT>
void TextWriterBase<CharT>::SetLineSpace(float space)
{
    MW_VALID_POINTER(this);
    mLineSpace = space;
}

template <typename CharT>
float TextWriterBase<CharT>::GetLineSpace() const
{
    MW_VALID_POINTER(this);
    return mLineSpace;
}

// Keeps only the part beyond the font's scaled line feed, so a later change of font or scale
// changes the height again. With a line feed of 20 and scale 1.5, a height of 36 stores 6; at
// scale 2 GetLineHeight then gives 46.
template <typename CharT>
void TextWriterBase<CharT>::SetLineHeight(float height)
{
    MW_VALID_POINTER(this);
    const int32_t lineFeed = GetFont() != nullptr ? GetFont()->GetLineFeed() : 0;
    mLineSpace = height - float(lineFeed) * GetScaleV();
}

template <typename CharT>
float TextWriterBase<CharT>::GetLineHeight() const
{
    MW_VALID_POINTER(this);
    const int32_t lineFeed = GetFont() != nullptr ? GetFont()->GetLineFeed() : 0;
    return float(lineFeed) * GetScaleV() + mLineSpace;
}

template <typename CharT>
void TextWriterBase<CharT>::SetTabWidth(int32_t width)
{
    MW_VALID_POINTER(this);
    mTabWidth = width;
}

template <typename CharT>
int32_t TextWriterBase<CharT>::GetTabWidth() const
{
    MW_VALID_POINTER(this);
    return mTabWidth;
}

template <typename CharT>
void TextWriterBase<CharT>::SetDrawFlag(uint32_t flags)
{
    MW_VALID_POINTER(this);
    mDrawFlag = flags;
}

template <typename CharT>
uint32_t TextWriterBase<CharT>::GetDrawFlag() const
{
    MW_VALID_POINTER(this);
    return mDrawFlag;
}

template <typename CharT>
void TextWriterBase<CharT>::SetTagProcessor(TagProcessorBase<CharT>* tagProcessor)
{
    MW_VALID_POINTER(this);
    MW_VALID_POINTER(tagProcessor);
    // Printing calls the processor for every control code: keep the one set rather than go on with none.
    if (tagProcessor != nullptr)
        mTagProcessor = tagProcessor;
}

template <typename CharT>
void TextWriterBase<CharT>::ResetTagProcessor()
{
    MW_VALID_POINTER(this);
    mTagProcessor = &mDefaultTagProcessor;
}

template <typename CharT>
TagProcessorBase<CharT>* TextWriterBase<CharT>::GetTagProcessor() const
{
    MW_VALID_POINTER(this);
    return mTagProcessor;
}

// Hands the finished text to use instead of returning it, because a stack buffer from alloca is
// gone once this function returns.
template <typename CharT>
template <typename Use>
auto TextWriterBase<CharT>::Format(const CharT* format, va_list args, Use use) const
{
    MW_VALID_POINTER(this);
    MW_VALID_POINTER(format);
    const uint32_t size = mFormatBufferSize;
    CharT* buffer = mFormatBuffer != nullptr ? mFormatBuffer : static_cast<CharT*>(alloca(size * sizeof(CharT)));
    const int32_t result = FormatInto(buffer, size, format, args);
    // A text cut short reports its full length, so it is capped: 300 wanted in a buffer of 256
    // gives 255. A negative result stays negative, and CheckText then refuses the text.
    return use(buffer, std::min(result, int32_t(size - 1)));
}

template <typename CharT>
float TextWriterBase<CharT>::Printf(const CharT* format, ...)
{
    va_list args;
    va_start(args, format);
    const float width = VPrintf(format, args);
    va_end(args);
    return width;
}

template <typename CharT>
float TextWriterBase<CharT>::VPrintf(const CharT* format, va_list args)
{
    return Format(format, args, [this](const CharT* text, int32_t length) { return Print(text, length); });
}

template <typename CharT>
float TextWriterBase<CharT>::PrintfMutable(const CharT* format, ...)
{
    va_list args;
    va_start(args, format);
    const float width = VPrintfMutable(format, args);
    va_end(args);
    return width;
}

template <typename CharT>
float TextWriterBase<CharT>::VPrintfMutable(const CharT* format, va_list args)
{
    return Format(format, args, [this](const CharT* text, int32_t length) { return PrintMutable(text, length); });
}

// Runs before any printing or measuring, so PrintImpl and CalcLineRect can use the font and the
// text without testing them for null. Length 0 passes.
template <typename CharT>
bool TextWriterBase<CharT>::CheckText(const CharT* str, int32_t length) const
{
    MW_VALID_POINTER(this);
    MW_VALID_POINTER(str);
    const bool counted = MW_MIN_ASSERT(length, 0);
    MW_VALID_POINTER(GetFont());
    return counted && str != nullptr && GetFont() != nullptr;
}

template <typename CharT>
float TextWriterBase<CharT>::Print(const CharT* str)
{
    MW_VALID_POINTER(str);
    return str != nullptr ? Print(str, Length(str)) : 0.0f;
}

template <typename CharT>
float TextWriterBase<CharT>::Print(const CharT* str, int32_t length)
{
    if (!CheckText(str, length))
        return 0.0f;
    // Printing on a copy keeps changes a tag processor makes to the writer, such as its line
    // space, from outlasting the call; only the cursor comes back. With PrintMutable they stay.
    TextWriterBase copy(*this);
    const float width = copy.PrintImpl(str, length);
    SetCursor(copy.GetCursorX(), copy.GetCursorY());
    return width;
}

template <typename CharT>
float TextWriterBase<CharT>::PrintMutable(const CharT* str)
{
    MW_VALID_POINTER(str);
    return str != nullptr ? PrintMutable(str, Length(str)) : 0.0f;
}

template <typename CharT>
float TextWriterBase<CharT>::PrintMutable(const CharT* str, int32_t length)
{
    if (!CheckText(str, length))
        return 0.0f;
    return PrintImpl(str, length);
}

template <typename CharT>
void TextWriterBase<CharT>::CalcStringRect(Rect* pRect, const CharT* str) const
{
    MW_VALID_POINTER(str);
    if (str != nullptr)
        CalcStringRect(pRect, str, Length(str));
}

// A refused text leaves the rectangle untouched, so the width and height calls start from a zeroed
// one and return 0.
template <typename CharT>
void TextWriterBase<CharT>::CalcStringRect(Rect* pRect, const CharT* str, int32_t length) const
{
    MW_VALID_POINTER(pRect);
    if (!CheckText(str, length) || pRect == nullptr)
        return;
    TextWriterBase copy(*this);
    copy.CalcStringRectImpl(pRect, str, length);
}

template <typename CharT>
float TextWriterBase<CharT>::CalcStringWidth(const CharT* str) const
{
    Rect rect = {};
    CalcStringRect(&rect, str);
    return rect.right - rect.left;
}

template <typename CharT>
float TextWriterBase<CharT>::CalcStringWidth(const CharT* str, int32_t length) const
{
    Rect rect = {};
    CalcStringRect(&rect, str, length);
    return rect.right - rect.left;
}

template <typename CharT>
float TextWriterBase<CharT>::CalcStringHeight(const CharT* str) const
{
    Rect rect = {};
    CalcStringRect(&rect, str);
    return rect.bottom - rect.top;
}

template <typename CharT>
float TextWriterBase<CharT>::CalcStringHeight(const CharT* str, int32_t length) const
{
    Rect rect = {};
    CalcStringRect(&rect, str, length);
    return rect.bottom - rect.top;
}

template <typename CharT>
void TextWriterBase<CharT>::CalcVStringRect(Rect* pRect, const CharT* format, va_list args) const
{
    MW_VALID_POINTER(pRect);
    Format(format, args, [this, pRect](const CharT* text, int32_t length) { CalcStringRect(pRect, text, length); });
}

template <typename CharT>
void TextWriterBase<CharT>::CalcFormatStringRect(Rect* pRect, const CharT* format, ...) const
{
    va_list args;
    va_start(args, format);
    CalcVStringRect(pRect, format, args);
    va_end(args);
}

template <typename CharT>
float TextWriterBase<CharT>::CalcFormatStringWidth(const CharT* format, ...) const
{
    Rect rect = {};
    va_list args;
    va_start(args, format);
    CalcVStringRect(&rect, format, args);
    va_end(args);
    return rect.right - rect.left;
}

template <typename CharT>
float TextWriterBase<CharT>::CalcFormatStringHeight(const CharT* format, ...) const
{
    Rect rect = {};
    va_list args;
    va_start(args, format);
    CalcVStringRect(&rect, format, args);
    va_end(args);
    return rect.bottom - rect.top;
}

template <typename CharT>
float TextWriterBase<CharT>::CalcLineWidth(const CharT* str, int32_t length) const
{
    if (!CheckText(str, length))
        return 0.0f;
    TextWriterBase copy(*this);
    copy.SetCursor(0.0f, 0.0f);
    Rect rect = {};
    const CharT* at = str;
    copy.CalcLineRect(&rect, &at, length);
    return rect.right - rect.left;
}

// Reads one code at a time and stops before a code that starts at or after the end; a sequence that runs
// over the end ends the text too. A character that would end beyond the width limit, or a control code
// whose rectangle would, breaks the line at the break position (the place after the last code read);
// the first code of a line never breaks it.
template <typename CharT>
float TextWriterBase<CharT>::PrintImpl(const CharT* str, int32_t length)
{
    float xOrigin = GetCursorX();
    float yOrigin = GetCursorY();
    const float yAtEntry = yOrigin;
    float blockWidth = AdjustCursor(&xOrigin, &yOrigin, str, length);
    const float yAfterPlacement = GetCursorY();

    CharStrmReader reader = GetFont()->GetCharStrmReader();
    SetReader(reader, str);
    bool charSpaceDue = false;
    // breakPos equal to lineStart means nothing has been read on this line yet, so a single
    // character wider than the limit still prints instead of breaking forever.
    const CharT* lineStart = str;
    const CharT* breakPos = str;
    const bool useLimit = mWidthLimit < FLT_MAX;

    while (Position<CharT>(reader) - str < length) {
        uint16_t code = reader.Next();
        if (Position<CharT>(reader) - str > length)
            break;
        if (code >= ' ') {
            bool broken = false;
            if (useLimit && breakPos != lineStart) {
                const float advance =
                    IsWidthFixed() ? GetFixedWidth() : float(GetFont()->GetCharWidth(code)) * GetScaleH();
                // A due character space counts too. With a limit of 100, a cursor 90 from the
                // origin, space 2 and advance 10, the sum of 102 breaks the line; exactly 100
                // would fit.
                if (GetCursorX() - xOrigin + (charSpaceDue ? mCharSpace : 0.0f) + advance > mWidthLimit) {
                    // The reader goes back so the character that did not fit is read again on the
                    // next line, and the code becomes a newline so the tag processor changes the
                    // line as for a written one.
                    SetReader(reader, breakPos);
                    code = '\n';
                    broken = true;
                }
            }
            if (!broken) {
                if (charSpaceDue)
                    MoveCursorX(mCharSpace);
                charSpaceDue = true;
                const float y = GetCursorY();
                // The cursor's y is the baseline here. The glyph is printed from a y smaller by
                // the scaled baseline distance, and the baseline is put back for the next
                // character.
                SetCursorY(y - float(GetFont()->GetBaselinePos()) * GetScaleV());
                CharWriter::Print(code);
                SetCursorY(y);
                if (useLimit)
                    breakPos = Position<CharT>(reader);
                continue;
            }
        }

        PrintContext<CharT> context = {this, Position<CharT>(reader), xOrigin, yOrigin, charSpaceDue ? 0u : 1u};
        if (useLimit && code != '\n' && breakPos != lineStart) {
            // The trial runs on a copied writer and context, so a code that fits can still be
            // processed below from the same cursor and str.
            TextWriterBase copy(*this);
            PrintContext<CharT> tryContext = context;
            tryContext.writer = &copy;
            Rect rect = {0.0f, 0.0f, 0.0f, 0.0f};
            mTagProcessor->CalcRect(&rect, code, &tryContext);
            // A code that covers no width never breaks the line, even with the cursor already past
            // the limit.
            if (rect.right - rect.left > 0.0f && copy.GetCursorX() - xOrigin > mWidthLimit) {
                SetReader(reader, breakPos);
                // The context was built before the step back, so its str has to follow; the reader
                // is set from it again after Process.
                context.str = breakPos;
                code = '\n';
            }
        }
        // Read before Process, because a newline takes the cursor back to the origin and the ended
        // line's width would be lost.
        const float lineEndX = GetCursorX();
        const Operation operation = mTagProcessor->Process(code, &context);
        if (operation == OPERATION_NEXT_LINE) {
            MW_VALID_POINTER(context.str);
            const uint32_t align = mDrawFlag & 3;
            if (align == DRAWFLAG_ALIGN_TEXT_CENTER || align == DRAWFLAG_ALIGN_TEXT_RIGHT) {
                // Counted from context.str, since the processor may have consumed text after the
                // code. In a block of 100, a next line of 60 starts 20 in when centred and 40 in
                // when right-aligned.
                const int32_t rest = length - int32_t(context.str - str);
                const float lineWidth = CalcLineWidth(context.str, rest);
                const float room = blockWidth - lineWidth;
                SetCursorX(xOrigin + (align == DRAWFLAG_ALIGN_TEXT_CENTER ? room * 0.5f : room));
            } else {
                // Without placement flags nothing has measured the block, so its width grows here
                // with each ended line.
                blockWidth = std::max(blockWidth, lineEndX - xOrigin);
                SetCursorX(xOrigin);
            }
            if (useLimit)
                lineStart = Position<CharT>(reader);
            charSpaceDue = false;
        } else if (operation == OPERATION_NO_CHAR_SPACE) {
            charSpaceDue = false;
        } else if (operation == OPERATION_CHAR_SPACE) {
            charSpaceDue = true;
        } else if (operation == OPERATION_END_DRAW) {
            break;
        }
        SetReader(reader, context.str);
        if (useLimit)
            breakPos = Position<CharT>(reader);
    }

    const float width = std::max(GetCursorX() - xOrigin, blockWidth);
    const uint32_t vertical = mDrawFlag & 0x300;
    // Centre and bottom placement give the entry y back whatever was printed. Otherwise only the
    // line feeds remain: entry 100, ascent 15 and one line of 20 leave the cursor at 135, and
    // taking off the 15 gives 120.
    if (vertical == DRAWFLAG_ALIGN_V_CENTER || vertical == DRAWFLAG_ALIGN_V_BOTTOM)
        SetCursorY(yAtEntry);
    else
        SetCursorY(GetCursorY() + (yAtEntry - yAfterPlacement));
    return width;
}

// Moves the origins to the block's left and top, sets the cursor for the first line and returns
// the block's width, or 0 when no flag called for measuring.
template <typename CharT>
float TextWriterBase<CharT>::AdjustCursor(float* xOrigin, float* yOrigin, const CharT* str, int32_t length)
{
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    // The mask covers three fields: text alignment in 3, horizontal placement in 0x30 and vertical
    // in 0x300. With none set, or baseline alone, no size is needed and the measuring pass is
    // skipped.
    const uint32_t placement = mDrawFlag & 0x333;
    if (placement != 0 && placement != DRAWFLAG_ALIGN_V_BASELINE) {
        Rect rect = {};
        CalcStringRect(&rect, str, length);
        blockWidth = rect.right + rect.left;
        blockHeight = rect.bottom + rect.top;
    }
    const uint32_t horizontal = mDrawFlag & 0x30;
    if (horizontal == DRAWFLAG_ALIGN_H_CENTER)
        *xOrigin -= blockWidth * 0.5f;
    else if (horizontal == DRAWFLAG_ALIGN_H_RIGHT)
        *xOrigin -= blockWidth;
    const uint32_t vertical = mDrawFlag & 0x300;
    if (vertical == DRAWFLAG_ALIGN_V_CENTER)
        *yOrigin -= blockHeight * 0.5f;
    else if (vertical == DRAWFLAG_ALIGN_V_BOTTOM)
        *yOrigin -= blockHeight;

    const uint32_t align = mDrawFlag & 3;
    if (align == DRAWFLAG_ALIGN_TEXT_CENTER || align == DRAWFLAG_ALIGN_TEXT_RIGHT) {
        const float room = blockWidth - CalcLineWidth(str, length);
        SetCursorX(*xOrigin + (align == DRAWFLAG_ALIGN_TEXT_CENTER ? room * 0.5f : room));
    } else {
        SetCursorX(*xOrigin);
    }
    // Printing wants the cursor on the baseline. With the baseline flag it is there already;
    // otherwise the origin is the block's top and the ascent leads down to it.
    SetCursorY(vertical == DRAWFLAG_ALIGN_V_BASELINE ? *yOrigin : *yOrigin + GetFontAscent());
    return blockWidth;
}

// One line from *pStr, measured from x 0 on this writer's cursor y; moves *pStr to the next line and says
// whether the width limit broke the line.
template <typename CharT>
bool TextWriterBase<CharT>::CalcLineRect(Rect* pRect, const CharT** pStr, int32_t length)
{
    const CharT* start = *pStr;
    const CharT* end = start + length;
    // Line space can make the line height negative; min and max then keep the edges in order, so
    // -5 gives top -5 and bottom 0.
    const float lineHeight = GetLineHeight();
    *pRect = {0.0f, std::min(0.0f, lineHeight), 0.0f, std::max(0.0f, lineHeight)};
    float x = 0.0f;
    bool charSpaceDue = false;
    bool broken = false;
    const CharT* breakPos = nullptr;
    const bool useLimit = mWidthLimit < FLT_MAX;

    CharStrmReader reader = GetFont()->GetCharStrmReader();
    SetReader(reader, start);
    while (Position<CharT>(reader) < end) {
        uint16_t code = reader.Next();
        if (Position<CharT>(reader) > end)
            break;
        if (code >= ' ') {
            // Three characters of width 10 with a space of 2 end at 10, 22 and 34: the space is
            // added only once another character follows.
            const float step = charSpaceDue ? mCharSpace : 0.0f;
            const float advance =
                IsWidthFixed() ? GetFixedWidth() : float(GetFont()->GetCharWidth(code)) * GetScaleH();
            // Must stay the same test as in PrintImpl, or aligned lines would be placed by a width
            // that differs from the printed one.
            if (useLimit && breakPos != nullptr && x + step + advance > mWidthLimit) {
                SetReader(reader, breakPos);
                broken = true;
                code = '\n';
            } else {
                x += step + advance;
                pRect->left = std::min(pRect->left, x);
                pRect->right = std::max(pRect->right, x);
                charSpaceDue = true;
                if (useLimit)
                    breakPos = Position<CharT>(reader);
                continue;
            }
        }

        // Characters move only the local x, so the cursor is brought up to it before the processor
        // sees the writer, and x is read back afterwards in case the code moved it.
        SetCursorX(x);
        PrintContext<CharT> context = {this, Position<CharT>(reader), 0.0f, 0.0f, charSpaceDue ? 0u : 1u};
        if (useLimit && code != '\n' && breakPos != nullptr) {
            TextWriterBase copy(*this);
            PrintContext<CharT> tryContext = context;
            tryContext.writer = &copy;
            Rect rect = {0.0f, 0.0f, 0.0f, 0.0f};
            mTagProcessor->CalcRect(&rect, code, &tryContext);
            if (rect.right - rect.left > 0.0f && copy.GetCursorX() > mWidthLimit) {
                SetReader(reader, breakPos);
                context.str = breakPos;
                broken = true;
                code = '\n';
            }
        }
        Rect codeRect = {0.0f, 0.0f, 0.0f, 0.0f};
        // A newline's rectangle reaches into the line below, at this writer's cursor y. That is
        // how later lines add height, since each line's own rectangle starts from y 0: with line
        // height 20 and font height 18, two lines measure 38.
        const Operation operation = mTagProcessor->CalcRect(&codeRect, code, &context);
        SetReader(reader, context.str);
        Unite(pRect, codeRect);
        x = GetCursorX();
        // Reporting the end stops the loop in CalcStringRectImpl, so text after the code is not
        // measured.
        if (operation == OPERATION_END_DRAW) {
            *pStr = end;
            return false;
        }
        // For a broken line this is the break position, so the code that did not fit opens the
        // next line.
        if (operation == OPERATION_NEXT_LINE) {
            *pStr = Position<CharT>(reader);
            return broken;
        }
        if (operation == OPERATION_NO_CHAR_SPACE)
            charSpaceDue = false;
        else if (operation == OPERATION_CHAR_SPACE)
            charSpaceDue = true;
        if (useLimit)
            breakPos = Position<CharT>(reader);
    }
    *pStr = std::min(Position<CharT>(reader), end);
    return false;
}

template <typename CharT>
void TextWriterBase<CharT>::CalcStringRectImpl(Rect* pRect, const CharT* str, int32_t length)
{
    *pRect = {0.0f, 0.0f, 0.0f, 0.0f};
    SetCursor(0.0f, 0.0f);
    const CharT* at = str;
    const CharT* end = str + length;
    // An empty text still measures as one empty line.
    do {
        Rect line = {};
        // The cursor's y carries over from line to line, while at moves on and the length shrinks
        // to what is left.
        CalcLineRect(&line, &at, int32_t(end - at));
        Unite(pRect, line);
    } while (at < end);
}

template class TextWriterBase<char>;
template class TextWriterBase<char16_t>;

} // namespace mw::ut
