#pragma once
// A text label that owns its text: a 64-byte buffer that its text pointer always points into. Interface
// code that builds texts at run time writes them into it and draws the label itself. A longer text is cut
// at 63 characters. Main thread only.
#include <cstdint>

#include "game2/ui/widgets/TextLabel.h"

class BufferedTextLabel : public TextLabel {
public:
    static constexpr int32_t kBufferSize = 64;

    // Anchor 0, white, font 0, scale 1, left, posted to the system-text task, dirty, the buffer empty.
    BufferedTextLabel() { text = buffer; }
    // The text pointer must stay on the label's own buffer.
    BufferedTextLabel(const BufferedTextLabel&) = delete;
    BufferedTextLabel& operator=(const BufferedTextLabel&) = delete;

    // Copies text (cut to the buffer) and marks the label dirty; a null text empties it.
    void SetText(const char* newText);
    // The same copy, then the anchor, colour, font, scale and alignment; drawn by its owner from now on.
    // The last argument is accepted and ignored.
    void Setup(const char* newText, const float* position, uint32_t newColour, int32_t newFont, float newScale,
               int32_t newAlign, int32_t unused = 0);

    char buffer[kBufferSize] = {};
};

// Copies text into a buffer of size bytes, cut to size - 1 characters and always terminated; a null text
// leaves it empty. What interface code fills its fixed text buffers with.
void CopyLabelText(char* buffer, int32_t size, const char* text);
