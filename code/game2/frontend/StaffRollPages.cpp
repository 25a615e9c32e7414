// The staff roll's pages: reading a page group of the credits, laying out its screens and stepping its
// fades and waits.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "game2/frontend/BwStaffRoll.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/SysFont.h"
#include "game2/ui/messages/MessageSet.h"

namespace {

// Half of the 854-wide virtual screen.
constexpr float kPageCentreX = 427.0f;
constexpr float kPageDrift = 7.5f;
// The column positions are where a line starts its drift; it comes to rest kPageDriftLength
// further right, at 147 for the left column and 477 for the right.
constexpr float kPageLeftX = 87.0f;
constexpr float kPageRightX = 417.0f;
constexpr float kPageDriftLength = 60.0f;
constexpr int32_t kPageEndWait = 10;
constexpr int32_t kPageWaitFrames = 12;
constexpr int32_t kPageLogoEndWait = 6;

struct PageKeyword {
    const char* word;
    int32_t layout;
};

// A label must match a whole word here, in any mix of cases; any other label gets kColumns from
// LayoutOf.
constexpr PageKeyword kPageKeywords[] = {
    {"center", BwStaffRoll::kCenter},   {"top1", BwStaffRoll::kTop1},       {"top2", BwStaffRoll::kTop2},
    {"remain1", BwStaffRoll::kRemain1}, {"remain2", BwStaffRoll::kRemain2}, {"wait", BwStaffRoll::kWait},
    {"logotqd", BwStaffRoll::kLogo0},   {"logoqlw", BwStaffRoll::kLogo1},   {"logo_dn", BwStaffRoll::kLogo2},
};

bool SameWordAnyCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // At least one word has ended here, so this is true only when both have: "top1" does not match
    // "top12".
    return *a == *b;
}

// The line's drop: 21, 24 when it begins with an image word "~2", 0 when empty.
float PageAscent(const std::string& text)
{
    if (text.empty())
        return 0.0f;
    return text.size() >= 2 && text[0] == '~' && text[1] == '2' ? 24.0f : 21.0f;
}

float PageWidth(const std::string& text)
{
    return MeasureSysText(text.c_str(), 0, 0.75f, 0);
}

enum class Column { Left, Right, Centred };

// Puts the line at the start of its fade: transparent, 60 to the left of its target, with no text
// handle. An empty line stays hidden but still takes its place in the layout.
void PlaceLine(StaffLine& line, Column column, float y)
{
    float target = 0.0f;
    switch (column) {
    case Column::Left:
        target = kPageLeftX + kPageDriftLength;
        break;
    case Column::Right:
        target = kPageRightX + kPageDriftLength;
        break;
    case Column::Centred:
        target = kPageCentreX - PageWidth(line.text) / 2.0f;
        break;
    }
    line.targetX = target;
    line.label.x = target - kPageDriftLength;
    line.label.y = y;
    line.label.scale = 1.0f;
    line.label.visible = line.text.empty() ? 0 : 1;
    line.alpha = 0;
    line.handle = -1;
}

// A line read from the credits: its colour code applied and its shown text copied.
StaffLine ReadLine(const char* bytes)
{
    StaffLine line;
    line.label.colour = BwStaffRoll::LineColour(bytes);
    line.text = BwStaffRoll::ShownText(bytes);
    // Hidden until PlaceLine positions it.
    line.label.visible = 0;
    return line;
}

// The fade's alpha step, s = (55 d) div 2.
int32_t FadeStep()
{
    // Whole-number division: one frame gives 27, two give 55.
    return 55 * GameFrame.frames / 2;
}

// Fades the line in; true when it reached full alpha this step and snapped to its target.
bool FadeIn(StaffLine& line, int32_t s)
{
    line.alpha += s;
    if (line.alpha < 256) {
        line.label.x += kPageDrift * GameFrame.framesAsFloat;
        return false;
    }
    line.label.x = line.targetX;
    line.alpha = 255;
    return true;
}

// Fades the line out; true when it reached 0.
bool FadeOut(StaffLine& line, int32_t s)
{
    // Clamped so that the test for 0 holds even when the step overshoots: from 255 in steps of 55
    // the alpha goes 200, 145, 90, 35, 0. The line keeps drifting right meanwhile.
    line.alpha = std::max(line.alpha - s, 0);
    line.label.x += kPageDrift * GameFrame.framesAsFloat;
    return line.alpha == 0;
}

} // namespace

int32_t BwStaffRoll::LayoutOf(const char* label)
{
    if (label != nullptr)
        for (const PageKeyword& keyword : kPageKeywords)
            if (SameWordAnyCase(label, keyword.word))
                return keyword.layout;
    return kColumns;
}

// The colours have 0 as their low byte, because the fade alpha takes its place when the line is
// drawn. A lone "&" reads the terminator as its code and gets the default white.
uint32_t BwStaffRoll::LineColour(const char* line)
{
    if (line == nullptr || line[0] != '&')
        return 0xFFFFFF00u;
    switch (line[1]) {
    case '0':
        return 0x00DCDC00u;
    case '1':
    case '2':
        return 0xFFFF2800u;
    case '3':
    case '4':
    case '5':
    case '6':
        return 0x0000FF00u;
    default:
        return 0xFFFFFF00u;
    }
}

// The code takes three bytes, "&", the digit and one more, so "&1 Name" shows "Name". The result
// points into the line, or to a constant for null, so it lives no longer than the line.
const char* BwStaffRoll::ShownText(const char* line)
{
    if (line == nullptr)
        return "";
    if (line[0] != '&')
        return line;
    // A line shorter than its colour code ("&" or "&1") shows nothing rather than what lies past its end.
    const size_t skip = std::min<size_t>(3, std::strlen(line));
    return line + skip;
}

void BwStaffRoll::FreePage()
{
    page.screens.clear();
    page.current = 0;
    heading = StaffLine{};
    heading.label.visible = 0;
}

// Replaces the current page with a group of the credits. The group's label picks the layout, and
// each path sets the state and end wait from which StepPage goes on.
void BwStaffRoll::ParsePage(int32_t group)
{
    FreePage();
    page.layout = LayoutOf(MessageSet::GetGroupLabel(messageSet, group));
    // The logo layouts must be numbered above all the others, kColumns included, for this test to
    // separate them.
    if (page.layout >= kLogo0) {
        LayOutLogo(page.layout - kLogo0);
        return;
    }
    if (page.layout == kWait) {
        page.state = kClosingWait;
        pageEndWait = kPageWaitFrames;
        return;
    }
    const int32_t messages = std::max(MessageSet::GetMessageCount(messageSet, group), 0);
    for (int32_t m = 0; m < messages; ++m) {
        const int32_t lines = std::max(MessageSet::GetLineCount(messageSet, group, m), 0);
        // On a layout with a heading the first message is the heading, not a screen, and only its
        // first line is used.
        if (m == 0 && HasHeading()) {
            if (lines > 0)
                heading = ReadLine(MessageSet::GetLineBytes(messageSet, group, m, 0));
            continue;
        }
        // A message without lines would be a screen that never fades in: it is left out.
        if (lines == 0)
            continue;
        StaffScreen& screen = page.screens.emplace_back();
        for (int32_t l = 0; l < lines; ++l)
            screen.lines.push_back(ReadLine(MessageSet::GetLineBytes(messageSet, group, m, l)));
    }
    // Laid out after all messages are read. Only the first screen places the heading, so later
    // screens do not reset its fade.
    for (size_t s = 0; s < page.screens.size(); ++s)
        LayOutScreen(page.screens[s], s == 0);
    page.hold = kHoldFrames;
    pageEndWait = kPageEndWait;
    // A page without screens has nothing to fade: it only waits.
    page.state = page.screens.empty() ? kClosingWait : kFadeIn;
}

// Needs at least one line, which ParsePage ensures by leaving out empty messages. Each y is a row
// position less the line's ascent.
void BwStaffRoll::LayOutScreen(StaffScreen& screen, bool withHeading)
{
    std::vector<StaffLine>& lines = screen.lines;
    const int32_t count = int32_t(lines.size());
    const auto at = [&](int32_t n) -> StaffLine& { return lines[size_t(n)]; };
    switch (page.layout) {
    case kCenter:
        // 200 / (count + 1) is a whole-number division, so rows fall on whole units: two lines
        // give 66 and rows at 306 and 372, three give 50 and rows at 290, 340 and 390.
        for (int32_t i = 1; i <= count; ++i)
            PlaceLine(at(i - 1), Column::Centred, float(200 / (count + 1) * i + 240) - PageAscent(at(i - 1).text));
        break;
    case kTop1:
        PlaceLine(at(0), Column::Left, 340.0f - PageAscent(at(0).text));
        for (int32_t i = 1; i <= count - 1; ++i)
            PlaceLine(at(i), Column::Right, float(200 / count * i + 240) - PageAscent(at(i).text));
        break;
    case kTop2: {
        PlaceLine(at(0), Column::Centred, 250.0f);
        const int32_t h = (count + 1) / 2;
        const float gap = 190.0f / float(h + 1);
        for (int32_t i = 1; i <= h - 1; ++i) {
            PlaceLine(at(i), Column::Left, gap * float(i) + 270.0f - PageAscent(at(i).text));
            StaffLine& right = at(h - 1 + i);
            PlaceLine(right, Column::Right, gap * float(i) + 270.0f - PageAscent(right.text));
        }
        // A screen of an even number of lines leaves one over: it goes under the right column.
        if (count % 2 == 0 && count >= 2) {
            StaffLine& last = at(count - 1);
            PlaceLine(last, Column::Right, gap * float(h) + 270.0f - PageAscent(last.text));
        }
        break;
    }
    case kRemain1:
        if (withHeading)
            PlaceLine(heading, Column::Left, 340.0f - PageAscent(heading.text));
        for (int32_t i = 1; i <= count; ++i)
            PlaceLine(at(i - 1), Column::Right, float(200 / (count + 1) * i + 240) - PageAscent(at(i - 1).text));
        break;
    case kRemain2:
    case kColumns: {
        if (page.layout == kRemain2 && withHeading)
            PlaceLine(heading, Column::Centred, 250.0f);
        const int32_t m = (count + 1) / 2 + 1;
        for (int32_t n = 0; n < count; ++n) {
            const bool left = n < m - 1;
            const int32_t i = left ? n + 1 : n - (m - 1) + 1;
            const float y = page.layout == kRemain2 ? 190.0f / float(m) * float(i) + 270.0f : float(200 / m * i + 240);
            PlaceLine(at(n), left ? Column::Left : Column::Right, y - PageAscent(at(n).text));
        }
        break;
    }
    default:
        break;
    }
}

void BwStaffRoll::LayOutLogo(int32_t index)
{
    logoIndex = index;
    const GameTexture* texture = list.Texture(index);
    // A missing texture counts as size 0, and the page still runs its full timing.
    const float w = texture != nullptr ? float(texture->width) : 0.0f;
    const float h = texture != nullptr ? float(texture->height) : 0.0f;
    // Centres the scaled image on (427, 335): a 400 x 200 texture starts at (247, 245).
    logo.x = kPageCentreX - 0.9f * w / 2.0f;
    logo.y = 335.0f - 0.9f * h / 2.0f;
    logo.scale = 0.9f;
    logo.colour = 0xFFFFFF00u;
    logo.u = logo.v = 0.0f;
    logo.width = w;
    logo.height = h;
    logo.visible = 1;
    logoAlpha = 0;
    page.hold = kHoldFrames;
    page.state = kLogoIn;
    pageEndWait = kPageLogoEndWait;
}

// Advances the page by one update, normally handling one state. Times count down in frames, so the
// length of a wait does not depend on how many frames an update covers.
void BwStaffRoll::StepPage()
{
    const int32_t s = FadeStep();
    const int32_t d = GameFrame.frames;
    StaffScreen* screen = page.Current();
    switch (page.state) {
    case kFadeIn: {
        bool snapped = false;
        if (screen != nullptr)
            for (StaffLine& line : screen->lines)
                snapped = FadeIn(line, s) || snapped;
        // A heading already at 255 is left alone while later screens fade in.
        if (HasHeading() && heading.alpha < 255)
            FadeIn(heading, s);
        if (snapped)
            page.state = kHold;
        break;
    }
    case kHold:
        page.hold -= d;
        if (page.hold <= 0)
            page.state = kFadeOut;
        break;
    case kFadeOut: {
        bool gone = false;
        if (screen != nullptr)
            for (StaffLine& line : screen->lines)
                gone = FadeOut(line, s) || gone;
        // The heading stays up between screens and fades out only with the last one.
        if (HasHeading() && page.current + 1 >= page.screens.size())
            FadeOut(heading, s);
        if (gone)
            page.state = kNextScreen;
        break;
    }
    case kNextScreen:
        if (page.current + 1 < page.screens.size()) {
            // Only the lines are dropped; the emptied screen stays in the vector so that
            // page.current remains a valid index.
            page.screens[page.current].lines.clear();
            ++page.current;
            page.hold = kHoldFrames;
            page.state = kFadeIn;
            break;
        }
        page.state = kClosingWait;
        // The end wait begins in the same update, so this update's frames already count towards
        // it.
        [[fallthrough]];
    case kClosingWait:
        pageEndWait -= d;
        if (pageEndWait <= 0)
            pageDone = 1;
        break;
    case kLogoIn:
        logoAlpha += s;
        // Exactly 255 is not yet enough, the same threshold as in FadeIn, so text and logos take
        // the same number of steps.
        if (logoAlpha >= 256) {
            logoAlpha = 255;
            page.state = kLogoHold;
        }
        break;
    case kLogoHold:
        page.hold -= d;
        if (page.hold <= 0)
            page.state = kLogoOut;
        break;
    case kLogoOut:
        logoAlpha -= s;
        if (logoAlpha <= 0) {
            logoAlpha = 0;
            page.state = kLogoWait;
        }
        break;
    case kLogoWait:
        pageEndWait -= d;
        if (pageEndWait <= 0) {
            // Hidden only when the wait ends; until then the logo is still marked visible, at
            // alpha 0.
            logo.visible = 0;
            pageDone = 1;
        }
        break;
    default:
        break;
    }
}
