/*
 * Copies texts into fixed buffers, so a label never depends on the lifetime of the string it was
 * given.
 */
#include "game2/ui/widgets/BufferedTextLabel.h"

void CopyLabelText(char* buffer, int32_t size, const char* text)
{
    if (size <= 0)
        return;
    int32_t n = 0;
    if (text != nullptr)
        for (; n < size - 1 && text[n] != 0; ++n)
            buffer[n] = text[n];
    buffer[n] = 0;
}

void BufferedTextLabel::SetText(const char* newText)
{
    CopyLabelText(buffer, kBufferSize, newText);
    text = buffer;
    dirty = 1;
}

void BufferedTextLabel::Setup(const char* newText, const float* position, uint32_t newColour, int32_t newFont,
                              float newScale, int32_t newAlign, int32_t unused)
{
    SetText(newText);
    // Passes the label's own buffer, already filled by SetText, and not newText. A null position
    // puts the anchor at 0, 0.
    Init(buffer, position != nullptr ? position[0] : 0, position != nullptr ? position[1] : 0, newColour, newFont,
         newScale, newAlign, unused);
}
