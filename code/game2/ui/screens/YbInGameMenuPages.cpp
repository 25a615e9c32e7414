/*
 * Fills the menu's label pool with the tab names and the rows of the status, data, configuration
 * and title pages. The builders append labels through AddLabel, mostly by way of AddContent, and
 * take their values from GetPauseMenuWorld or from the menu's own members. AddLabel copies the
 * text into the menu's storage, which lets a builder reuse one local buffer for row after row. The
 * builders only add: labelCount grows with each label and is not reset here. The configuration and
 * title pages also run their button groups before laying out their rows.
 */
#include "game2/ui/screens/YbInGameMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game2/system/util/GameScalar.h"
#include "game2/ui/messages/LocalizedText.h"
#include "game2/ui/screens/PauseMenuWorld.h"

namespace {

// Localized texts of the pages.
constexpr int32_t kPauseTabTexts[YbInGameMenu::kTabs] = {90, 91, 92, 93, 397, 94};
constexpr int32_t kPauseTextYes = 7, kPauseTextNo = 8;
constexpr int32_t kPauseTextRanking = 98, kPauseTextHealth = 99, kPauseTextElectricity = 100;
constexpr int32_t kPauseTextEcstasy = 101, kPauseTextStamina = 102, kPauseTextMuscle = 103;
constexpr int32_t kPauseTextWeapon = 104, kPauseTextSharpness = 393, kPauseTextMax = 391;
constexpr int32_t kPauseTextFirstBlade = 71, kPauseTextOtherWeapons = 387;
constexpr int32_t kPauseTextCostume = 105, kPauseTextCollection = 106, kPauseTextRevenge = 378;
constexpr int32_t kPauseTextSideJob = 108;
constexpr int32_t kPauseTextOn = 389, kPauseTextOff = 390, kPauseTextDefault = 116;
constexpr int32_t kPauseTextLost = 398, kPauseTextProceed = 399;
// The configuration rows' names, BGM to INVERT CAMERA Y; VIBRATION sits among the option words at the
// end of the table, past the mini map's target name.
constexpr int32_t kPauseConfigTexts[7] = {109, 110, 111, 395, 112, 113, 114};

constexpr float kPauseTabX = 33.0f * YbInGameMenu::kLayoutScale;
constexpr float kPauseTabY = 144.0f;
constexpr float kPauseTabPitch = 34.0f;
constexpr float kPauseTabSlide = 260.0f;
constexpr float kPauseRowsY = 140.0f;
constexpr float kPauseRowPitch = 24.0f;
constexpr float kPauseNameX = 289.22f;
constexpr float kPauseValueX = 795.69f;
constexpr float kPauseJobNameX = 302.55f;
constexpr float kPauseOnX = 646.41f;
constexpr float kPauseOffX = 779.70f;
constexpr float kPauseYesX = 309.21f;
constexpr float kPauseNoX = 394.21f;
constexpr float kPauseAnswerY = 200.0f;
constexpr float kPauseContentScale = 1.1f;

// The stand-in's and the player's percentages show at least 1 while above 0.
float PausePercent(float value, float whole)
{
    // A capacity of 0 or less reads as 0 percent, which also keeps the division below defined.
    if (whole <= 0.0f)
        return 0.0f;
    const float ratio = value / whole;
    // The rows print without decimals, so 3 of 1000 would round to 0 and look empty; it returns 1
    // instead, while 250 of 1000 gives 25.
    if (ratio > 0.0f && ratio < 0.01f)
        return 1.0f;
    return ratio * 100.0f;
}

// n image words of a filled pip, or the word for "MAX" at 7.
void PausePips(char* out, size_t size, int32_t n)
{
    if (n == 7) {
        std::snprintf(out, size, "%s", GetLocalizedText(kPauseTextMax));
        return;
    }
    out[0] = '\0';
    // Each word takes 4 characters and the test leaves one more for the terminator, so a buffer
    // that is nearly full ends the loop early with fewer pips.
    for (int32_t i = 0; i < n && std::strlen(out) + 4 < size; ++i)
        std::strcat(out, "~403");
}

} // namespace

// Takes the next free slot of the pool, or returns null once kMaxLabels are in use, so a caller
// that changes the label afterwards has to test for that. The text is cut to kLabelChars - 1
// characters and the label points at the slot's own copy. A null text gives an empty label.
TextLabel* YbInGameMenu::AddLabel(const char* text, float x, float y, uint32_t colour, int32_t font, float scale,
                                  int32_t align)
{
    if (labelCount >= kMaxLabels)
        return nullptr;
    const int32_t n = labelCount++;
    std::snprintf(labelTexts[n], kLabelChars, "%s", text != nullptr ? text : "");
    TextLabel& label = labels[n];
    label.text = labelTexts[n];
    label.anchorX = label.x = x;
    label.anchorY = label.y = y;
    label.colour = colour;
    label.font = font;
    label.scale = scale;
    label.align = align;
    label.direct = 1;
    label.dirty = 1;
    return &label;
}

TextLabel* YbInGameMenu::AddContent(const char* text, float x, float y, int32_t align)
{
    return AddLabel(text, x, y, kRed, 1, kPauseContentScale, align);
}

void YbInGameMenu::BuildTabLabels()
{
    // Remembers where the tab labels begin, since their place in the pool depends on what was
    // added before them.
    tabLabelFirst = labelCount;
    for (int32_t i = 0; i < kTabs; ++i) {
        const bool unavailable = (i == 0 && mapAvailable == 0) || (i == 2 && dataAvailable == 0);
        // The tabs slide in from the left: openFraction 0 puts them 260 left of their resting x,
        // 0.5 puts them 130 left, and 1 leaves them at rest.
        AddLabel(GetLocalizedText(kPauseTabTexts[i]), kPauseTabX - (1.0f - openFraction) * kPauseTabSlide,
                 kPauseTabY + kPauseTabPitch * float(i), unavailable ? kGrey : kRed, 0, 1.0f, TextLabel::kAlignLeft);
    }
}

// Lays the rows out downward, each row call moving y on by one pitch, so a row that is left out
// leaves no gap. Without a player at most the ranking row is built.
void YbInGameMenu::BuildStatusPage()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    PauseMenuStatus status;
    const bool player = world.Status(&status);
    char value[kLabelChars];
    float y = kPauseRowsY;
    auto row = [&](int32_t name, const char* text) {
        AddContent(GetLocalizedText(name), kPauseNameX, y, TextLabel::kAlignLeft);
        AddContent(text, kPauseValueX, y, TextLabel::kAlignRight);
        y += kPauseRowPitch;
    };
    auto percentRow = [&](int32_t name, float percent) {
        std::snprintf(value, sizeof value, "%.0f~400", double(percent));
        row(name, value);
    };
    if ((!player || status.character == 0) && world.SpecialStickers() == false) {
        const int32_t rank = RankOfMission(world.MainMissionIndex());
        if (rank < 0)
            std::snprintf(value, sizeof value, "--");
        else
            std::snprintf(value, sizeof value, "%u", uint32_t(rank));
        row(kPauseTextRanking, value);
    }
    if (!player)
        return;
    percentRow(kPauseTextHealth, PausePercent(status.life, status.maxLife));
    if (!status.standIn)
        percentRow(status.character == 1 ? kPauseTextSharpness : kPauseTextElectricity,
                   PausePercent(status.battery, status.batteryCapacity));
    // tension is used as a fraction, 0.4 showing as 40. It does not go through PausePercent, so a
    // value just above 0 can show as 0 here.
    if (status.character == 0)
        percentRow(kPauseTextEcstasy, status.tension * 100.0f);
    if (!status.standIn) {
        // Characters other than 0 take consecutive texts: 1 gives 387 and 2 gives 388. Character 0
        // goes by bladeType instead, where 1 to 3 give 72 to 74 and other values give 71.
        int32_t weapon = kPauseTextOtherWeapons + status.character - 1;
        if (status.character == 0)
            weapon = status.bladeType >= 1 && status.bladeType <= 3 ? kPauseTextFirstBlade + status.bladeType
                                                                     : kPauseTextFirstBlade;
        row(kPauseTextWeapon, GetLocalizedText(weapon));
    }
    if (status.character == 0) {
        // Counts 5-point steps within the current 50 points of maximum life: 120 leaves 20 and
        // gives 4 pips, 135 leaves 35 and gives 7, which PausePips writes as the word for MAX. At
        // 150 the count is back to 0.
        PausePips(value, sizeof value, TruncToInt32(std::fmod(status.playerMaxLife, 50.0f) / 5.0f));
        row(kPauseTextStamina, value);
        // Counts tenths of the fractional part. The factor 10.1 makes up for float rounding before
        // the cut to an integer: 2.3 leaves slightly less than 0.3, which times 10 would truncate
        // to 2 but times 10.1 gives 3.
        PausePips(value, sizeof value, TruncToInt32(std::fmod(status.strength, 1.0f) * 10.1f));
        row(kPauseTextMuscle, value);
    }
}

void YbInGameMenu::BuildDataPage()
{
    PauseMenuWorld& world = GetPauseMenuWorld();
    char name[kLabelChars];
    char value[kLabelChars];
    for (int32_t r = 0; r < kDataRows; ++r) {
        const float offset = float(r) - scroll;
        // scroll may be fractional: at 2.5, row 2 sits half a pitch above the first line and row 9
        // is the last that can be built. Rows outside this window take no label slots.
        if (!(offset > -1.0f && offset < 7.0f))
            continue;
        const float y = kPauseRowsY + kPauseRowPitch * offset;
        float percent = -1.0f;
        int32_t text = -1;
        switch (r) {
        case 0:
            text = kPauseTextCostume;
            // Sixteen pieces come with the game; a locker below that shows 0, not a negative share.
            percent = std::max(float(world.CostumeCount() - 16), 0.0f) / 154.0f * 100.0f;
            break;
        case 1: {
            int32_t n = 0;
            // Both ends count, which makes 30 bits and matches the divisor below; the range and
            // the divisor have to change together.
            for (int32_t bit = 939; bit <= 968; ++bit)
                n += world.EventBit(bit) ? 1 : 0;
            text = kPauseTextCollection;
            percent = float(n) / 30.0f * 100.0f;
            break;
        }
        case 2: {
            int32_t n = 0;
            for (int32_t bit = 876; bit <= 885; ++bit)
                n += world.EventBit(bit) ? 1 : 0;
            text = kPauseTextRevenge;
            percent = float(n) / 10.0f * 100.0f;
            break;
        }
        case 3:
            AddContent(GetLocalizedText(kPauseTextSideJob), kPauseNameX, y, TextLabel::kAlignLeft);
            // Goes on with the next row of the loop: a heading has no percentage, so the shared
            // lines after the switch must not run for it.
            continue;
        default: {
            // The job rows follow the four fixed ones, so row 4 is job 0 and is numbered 01.
            const int32_t job = r - 4;
            std::snprintf(name, sizeof name, "%02u %s", uint32_t(job + 1), jobNames[job]);
            AddContent(name, kPauseJobNameX, y, TextLabel::kAlignLeft);
            std::snprintf(value, sizeof value, "%u", uint32_t(world.JobValue(job)));
            AddContent(value, kPauseValueX, y, TextLabel::kAlignRight);
            continue;
        }
        }
        AddContent(GetLocalizedText(text), kPauseNameX, y, TextLabel::kAlignLeft);
        std::snprintf(value, sizeof value, "%.0f~400", double(percent));
        AddContent(value, kPauseValueX, y, TextLabel::kAlignRight);
    }
    // The bar reaches its end at a scroll of 5, so 2.5 puts the thumb halfway.
    dataScrollBar.position = std::clamp(scroll / 5.0f, 0.0f, 1.0f);
}

void YbInGameMenu::BuildConfigPage()
{
    // The group runs only while the window is fully in its shown state, yet the rows are built in
    // every state. Running it first lets any value it changes appear in this same build.
    if (window.state == kWindowShown)
        RunButtonGroup(configButtons, kConfigRows);
    char bar[kLabelChars];
    for (int32_t k = 0; k < 2; ++k) {
        const float y = kPauseRowsY + kPauseRowPitch * float(k);
        const int32_t level = k == 0 ? musicLevel : effectLevel;
        bar[0] = '\0';
        // Filled words come first, then empty ones, so the bar has the same number of words at
        // every level. At 4 characters a word, kLabelChars has to exceed 4 x kMaxLevel.
        for (int32_t i = 0; i < kMaxLevel; ++i)
            std::strcat(bar, i < level ? "~404" : "~405");
        AddContent(GetLocalizedText(kPauseConfigTexts[k]), kPauseNameX, y, TextLabel::kAlignLeft);
        AddContent(bar, kPauseValueX, y, TextLabel::kAlignRight);
    }
    // Switch s uses row and text s + 2, after the two level rows, so the order of the switch
    // indices must match kPauseConfigTexts.
    for (int32_t s = 0; s < kSwitches; ++s) {
        const float y = kPauseRowsY + kPauseRowPitch * float(s + 2);
        AddContent(GetLocalizedText(kPauseConfigTexts[s + 2]), kPauseNameX, y, TextLabel::kAlignLeft);
        if (TextLabel* on = AddContent(GetLocalizedText(kPauseTextOn), kPauseOnX, y, TextLabel::kAlignCentre))
            on->colour = switches[s] != 0 ? kRed : kGrey;
        if (TextLabel* off = AddContent(GetLocalizedText(kPauseTextOff), kPauseOffX, y, TextLabel::kAlignCentre))
            off->colour = switches[s] == 0 ? kRed : kGrey;
    }
    AddContent(GetLocalizedText(kPauseTextDefault), kPauseNameX, kPauseRowsY + kPauseRowPitch * 7.0f,
               TextLabel::kAlignLeft);
}

void YbInGameMenu::BuildTitlePage()
{
    if (window.state == kWindowShown)
        RunButtonGroup(confirmButtons, 2);
    AddContent(GetLocalizedText(kPauseTextLost), kPauseNameX, kPauseRowsY, TextLabel::kAlignLeft);
    AddContent(GetLocalizedText(kPauseTextProceed), kPauseNameX, kPauseRowsY + kPauseRowPitch, TextLabel::kAlignLeft);
    // The selected answer is drawn in full red and the other dimmed, read from item after the
    // button group has run.
    if (TextLabel* yes = AddContent(GetLocalizedText(kPauseTextYes), kPauseYesX, kPauseAnswerY, TextLabel::kAlignLeft))
        yes->colour = item == kYes ? kRed : kDimRed;
    if (TextLabel* no = AddContent(GetLocalizedText(kPauseTextNo), kPauseNoX, kPauseAnswerY, TextLabel::kAlignLeft))
        no->colour = item == kNo ? kRed : kDimRed;
}
