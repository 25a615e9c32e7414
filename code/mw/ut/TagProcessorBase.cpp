/*
 * Moves a writer's cursor for a tab or a newline, measuring from the x origin in the context.
 * Process and CalcRect share the same two helpers, so measuring shifts the cursor just as printing
 * does, and CalcRect gets its rectangle from the cursor positions around that shift. A caller that
 * must keep its cursor passes a context whose writer is a copy.
 */
#include "mw/ut/TagProcessorBase.h"

#include <cmath>

#include "mw/db/DbCheck.h"
#include "mw/ut/TextWriterBase.h"

namespace mw::ut {

namespace {

// A cursor left of the origin or a negative line height can turn the edges round; widths taken as
// right minus left need them in order.
void Order(Rect* rect)
{
    if (rect->left > rect->right)
        std::swap(rect->left, rect->right);
    if (rect->top > rect->bottom)
        std::swap(rect->top, rect->bottom);
}

} // namespace

template <typename CharT>
Operation TagProcessorBase<CharT>::Process(uint16_t code, PrintContext<CharT>* context)
{
    MW_ASSERT(code < ' ');
    MW_VALID_POINTER(context);
    if (code == '\t') {
        ProcessTab(context);
        return OPERATION_NO_CHAR_SPACE;
    }
    if (code == '\n') {
        ProcessLinefeed(context);
        return OPERATION_NEXT_LINE;
    }
    return OPERATION_DEFAULT;
}

template <typename CharT>
Operation TagProcessorBase<CharT>::CalcRect(Rect* pRect, uint16_t code, PrintContext<CharT>* context)
{
    MW_VALID_POINTER(pRect);
    MW_ASSERT(code < ' ');
    MW_VALID_POINTER(context);
    TextWriterBase<CharT>& writer = *context->writer;
    if (code == '\t') {
        pRect->left = writer.GetCursorX();
        ProcessTab(context);
        pRect->right = writer.GetCursorX();
        pRect->top = writer.GetCursorY();
        pRect->bottom = pRect->top + writer.GetFontHeight();
        Order(pRect);
        return OPERATION_NO_CHAR_SPACE;
    }
    if (code == '\n') {
        pRect->right = writer.GetCursorX();
        pRect->top = writer.GetCursorY();
        // Right and top are read before the move, left and bottom after it, so the rectangle runs
        // from the old line's top to the new line's bottom.
        ProcessLinefeed(context);
        pRect->left = writer.GetCursorX();
        pRect->bottom = writer.GetCursorY() + writer.GetFontHeight();
        Order(pRect);
        return OPERATION_NEXT_LINE;
    }
    return OPERATION_DEFAULT;
}

// Stops lie a whole number of tab widths (in character widths) right of the x origin; a cursor on a stop
// moves on to the next. A step of no width (no tab width, or a zero character width) leaves the cursor.
template <typename CharT>
void TagProcessorBase<CharT>::ProcessTab(PrintContext<CharT>* context)
{
    TextWriterBase<CharT>& writer = *context->writer;
    const int32_t tabWidth = writer.GetTabWidth();
    if (tabWidth <= 0)
        return;
    const float charWidth = writer.IsWidthFixed() ? writer.GetFixedWidth() : writer.GetFontWidth();
    const float step = float(tabWidth) * charWidth;
    if (!(step > 0.0f))
        return;
    // With origin 10, tab width 4 and character width 8 the step is 32: a cursor at 50 has passed
    // 1 stop and goes to 74.
    const float stops = std::trunc((writer.GetCursorX() - context->xOrigin) / step);
    writer.SetCursorX((stops + 1.0f) * step + context->xOrigin);
}

template <typename CharT>
void TagProcessorBase<CharT>::ProcessLinefeed(PrintContext<CharT>* context)
{
    TextWriterBase<CharT>& writer = *context->writer;
    writer.SetCursorX(context->xOrigin);
    writer.SetCursorY(writer.GetCursorY() + writer.GetLineHeight());
}

template class TagProcessorBase<char>;
template class TagProcessorBase<char16_t>;

} // namespace mw::ut
