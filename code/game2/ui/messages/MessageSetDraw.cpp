// Measuring and drawing of message sets: the playing sets' subtitles (DrawAll), single lines with an
// alignment, and the right-aligned system text.
#include <cmath>

#include "engine/core/WideString.h"
#include "engine/text/ButtonTags.h"
#include "game2/model/ModelDrawList.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// Subtitles stand centred on this line less one and a half line pitches.
constexpr float kSubtitleBase = 448.0f;
// Added to the image's line height, cut to a whole number, to give the distance between subtitle
// lines.
constexpr int32_t kPitchGap = 3;
// The outline: a ring of 16 half-dark copies and one of 8 dark ones around the text, x stretched for the
// screen's wider pixels.
constexpr int32_t kOuterRing = 16, kInnerRing = 8;
constexpr float kOutlineStretch = 1.334375f;
constexpr float kDegrees = 3.14159265f / 180.0f;
// As 0xRRGGBBAA: red 196, green 18, blue 30, fully opaque.
constexpr uint32_t kInterfaceRed = 0xC4121EFFu;

uint32_t Rgba(const uint8_t (&c)[4])
{
    // The casts come before the shifts because a byte promotes to signed int, which 255 << 24
    // would overflow. White with alpha 128 gives 0xFFFFFF80.
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

float UnitCount(const char16_t* text)
{
    return float(WideStrLength(text));
}

// The outline passes and the text's own, in the cue's colour.
uint32_t OutlinePasses(GcDrawPass (&passes)[kOuterRing + kInnerRing + 1], const MessageCue& cue, int32_t alpha)
{
    // Fills the array exactly: 16 steps of 22.5 degrees and 8 of 45 each make a full circle, and
    // the text's own pass at no offset comes last. An outline colour is just its alpha byte, hence
    // black: alpha 255 gives 0x0000007F outside and 0x000000FF inside. The offsets reach 1 pixel
    // vertically and about 1.33 horizontally.
    uint32_t n = 0;
    for (int32_t i = 0; i < kOuterRing; ++i) {
        const float angle = float(i) * 22.5f * kDegrees;
        passes[n++] = {std::sin(angle) * kOutlineStretch, std::cos(angle), uint32_t(alpha / 2)};
    }
    for (int32_t i = 0; i < kInnerRing; ++i) {
        const float angle = float(i) * 45.0f * kDegrees;
        passes[n++] = {std::sin(angle) * kOutlineStretch, std::cos(angle), uint32_t(alpha)};
    }
    passes[n++] = {0.0f, 0.0f, Rgba(cue.colour)};
    return n;
}

// The cue's fade and, with a cut-scene whose subtitle switch is on, its lines; false once it is done.
bool DrawCue(MessageCue& cue)
{
    // Uses the clock's units, 100 per frame. As a full fade is 60, one frame already completes it
    // in either direction.
    const int32_t step = 100 * GameFrame.frames;
    // The fade moves before the tests for drawing, since AdvanceCue waits for it to reach 0; with
    // subtitles switched off the queue of cues would otherwise stall.
    if (cue.state == kMessageCueShown)
        cue.fade = cue.fade + step > MessageCue::kFadeFull ? MessageCue::kFadeFull : cue.fade + step;
    else if (cue.state == kMessageCueFading)
        cue.fade = cue.fade - step < 0 ? 0 : cue.fade - step;
    else if (cue.state == kMessageCueDone)
        return false;

    Demo* demo = Demo::Current();
    GcStrImage* image = cue.textImage;
    if (demo == nullptr || demo->CaptionsEnabled() == 0 || image == nullptr || cue.message == nullptr)
        return true;
    GcSetDrawState(1, 3, 1, 1, 1);
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);

    const int32_t pitch = int32_t(image->LineHeight()) + kPitchGap;
    // Multiplies before dividing, as the integer division would otherwise give 0 for every fade
    // below 60.
    const int32_t alpha = cue.fade * 255 / MessageCue::kFadeFull;
    // Must precede OutlinePasses, which reads the text's alpha from the cue's colour.
    cue.colour[3] = uint8_t(alpha);
    GcDrawPass passes[kOuterRing + kInnerRing + 1];
    image->SetDrawPasses(passes, OutlinePasses(passes, cue, alpha));

    const int32_t lines = cue.message->lineCount;
    // Keeps the block's middle in place whatever the number of lines. With a pitch of 24 the first
    // line starts at 412 for one line, 400 for two and 388 for three.
    const float top = kSubtitleBase - 2.0f * float(pitch) + float(2 - lines) * float(pitch) / 2.0f;
    const float centre = float(GcCurrentAspect().screenWidth2D) / 2.0f;
    for (int32_t t = 0; t < lines; ++t) {
        const GdlgLine* line = cue.message->Line(uint32_t(t));
        // A missing or single-byte line is left out but keeps its place, so the lines below don't
        // move up.
        if (line != nullptr && line->Wide() != nullptr)
            image->DrawText(centre, top + float(t) * float(pitch), line->Wide(), true, true, true);
    }
    // Other texts can use the same image, so the outline comes off again; the array holding the
    // passes ends with this function.
    image->SetDrawPasses(nullptr, 0);
    return true;
}

} // namespace

void MessageSet::DrawAll(void*)
{
    for (MessageSet* set = First(); set != nullptr; set = set->NextSet()) {
        if (set->state != kMessageSetPlaying)
            continue;
        MessageCue* cue = set->FirstCue();
        // Frees a cue but never a set, so the walk through the set list can go on. The next cue
        // comes up at the following StepAll.
        if (cue != nullptr && !DrawCue(*cue))
            set->DeleteFirstCue();
    }
}

void MessageSet::MeasureText(int32_t handle, const char16_t* text, float* count, float* width)
{
    *count = 0;
    *width = 0;
    MessageSet* set = FindRecord(handle);
    GcStrImage* image = set != nullptr ? set->MeasuringImage() : nullptr;
    if (image == nullptr || text == nullptr)
        return;
    *count = UnitCount(text);
    // Called with its last three flags off, DrawText serves as a ruler: just the returned width is
    // used, and a negative one counts as 0.
    const float measured = image->DrawText(0.0f, 0.0f, text, false, false, false);
    *width = measured > 0.0f ? measured : 0.0f;
}

void MessageSet::MeasureLine(int32_t handle, int32_t group, int32_t message, int32_t line, float* count, float* width)
{
    MeasureText(handle, GetLineText(handle, group, message, line), count, width);
}

void MessageSet::MeasureGroupLabel(int32_t handle, const char* label, float* count, float* width)
{
    // Measures the first line of the group's first message, not the label's own characters.
    MeasureText(handle, GetLineText(handle, label, 0, 0), count, width);
}

float MessageSet::DrawLine(int32_t handle, int32_t group, int32_t message, int32_t line, float x, float y,
                           uint32_t colour, int32_t alignment, bool substitute)
{
    const char16_t* text = GetLineText(handle, group, message, line);
    MessageSet* set = FindRecord(handle);
    if (text == nullptr || set == nullptr)
        return 0.0f;
    GcStrImage* image = set->CurrentImage();
    // The image keeps its settings between uses, so passes and colour are set anew for each line.
    image->SetDrawPasses(nullptr, 0);
    image->SetColorRGBA(colour);
    // Declared outside the if because text points into its buffer until the last DrawText.
    WideString substituted;
    if (substitute) {
        substituted = ReplaceButtonTagsWithNames(WideString(text, WideStrLength(text)));
        text = substituted.CStr();
    }
    float width = 0.0f;
    switch (alignment) {
    case kMessageAlignLeft:
        width = image->DrawText(x, y, text, false, true, true);
        break;
    case kMessageAlignCentre:
        width = image->DrawText(x, y, text, true, true, true);
        break;
    case kMessageAlignRight:
        // The line is measured first, after any substitution, so that the drawn text ends at x:
        // with x 600 and a width of 150 it starts at 450.
        width = image->DrawText(x - image->DrawText(0.0f, 0.0f, text, false, false, false), y, text, false, true,
                                true);
        break;
    default:
        break;
    }
    image->SetDrawPasses(nullptr, 0);
    return width > 0.0f ? width : 0.0f;
}

float MessageSet::DrawGroupByLabel(int32_t handle, const char* label, float x, float y, uint32_t colour,
                                   int32_t alignment)
{
    // Draws the group's first line only; an unknown label becomes -1, for which DrawLine finds no
    // text and returns 0.
    return DrawLine(handle, FindGroupIndex(handle, label), 0, 0, x, y, colour, alignment, false);
}

void DrawSysTextRightAligned(const char* text, float x, float y, float scale)
{
    GSysMes* sysMes = DaRidiziVude::sysMes;
    if (sysMes == nullptr || text == nullptr)
        return;
    const float width = MeasureSysText(text, 0, scale, 1);
    int32_t handle = -1;
    // Truncation moves the start to a whole pixel: x 620 and width 100.5 give 519.5, drawn from
    // 519.
    sysMes->SetText(handle, text, 0, float(int32_t(x - width)), float(int32_t(y)), scale, 1, kInterfaceRed, 0.0f, 0,
                    255);
}
