#include "game2/ui/widgets/TextLabel.h"

#include <cstdio>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/sysmes/SysFont.h"

namespace {

// The number after a word's "~" as the C library reads a decimal, held to a few digits so that a long
// run of them cannot overflow; a word that is no number reads as 0.
int32_t WordNumber(const char* word)
{
    if (word == nullptr || *word == 0)
        return 0;
    const char* p = word + 1;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int32_t value = 0;
    for (int32_t digits = 0; *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

} // namespace

void TextLabel::Init(const char* text_, float x_, float y_, uint32_t colour_, int32_t font_, float scale_,
                     int32_t align_, int32_t /*unused*/)
{
    text = text_;
    anchorX = x_;
    anchorY = y_;
    colour = colour_;
    font = font_;
    scale = scale_;
    align = align_;
    direct = 1;
    dirty = 1;
}

void TextLabel::SetText(const char* text_)
{
    text = text_;
    dirty = 1;
}

void TextLabel::SetPosition(float x_, float y_)
{
    anchorX = x_;
    anchorY = y_;
    dirty = 1;
}

void TextLabel::SetFont(int32_t font_)
{
    font = font_;
    dirty = 1;
}

void TextLabel::SetScale(float scale_)
{
    scale = scale_;
    dirty = 1;
}

void TextLabel::SetAlign(int32_t align_)
{
    align = align_;
    dirty = 1;
}

void TextLabel::SetColour(uint32_t colour_)
{
    colour = colour_;
    dirty = 1;
}

void TextLabel::SetDirect(int32_t /*unused*/)
{
    direct = 1;
    dirty = 1;
}

void TextLabel::SetClip(float x0, float y0, float x1, float y1)
{
    clip[0] = x0;
    clip[1] = y0;
    clip[2] = x1;
    clip[3] = y1;
}

float TextLabel::GetWidth() const
{
    return MeasureSysText(text, font, scale, 1);
}

float TextLabel::GetHeight() const
{
    return MeasureSysTextHeight(text, font, scale);
}

void TextLabel::UpdateAlign()
{
    y = anchorY;
    if (align == kAlignLeft)
        x = anchorX;
    else if (align == kAlignCentre)
        x = anchorX - GetWidth() / 2;
    else if (align == kAlignRight)
        x = anchorX - GetWidth();
    dirty = 0;
}

void TextLabel::Update()
{
    if (dirty != 0)
        UpdateAlign();
    if (direct == 0 && DaRidiziVude::sysMes != nullptr)
        DaRidiziVude::sysMes->SetText(handle, text, font, x, y, scale, 1, colour, 0, 0, 255);
}

int32_t WordTableOf(const char* word)
{
    const int32_t n = WordNumber(word);
    if (n < 30)
        return 0;
    if (n >= 100 && n < 600)
        return n / 100;
    return -1;
}

void SubstituteLabelIcon(char* word)
{
    const int32_t n = WordNumber(word);
    if ((n >= 202 && n <= 207) || (n >= 302 && n <= 307))
        snprintf(word, 5, "~%03u", unsigned(n + 10) % 1000u); // below 1000 already: the remainder shows the width
}
