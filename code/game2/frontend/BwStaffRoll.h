#pragma once
// The credits over the ending cut-scene: a black band rises over the lower screen (y 480 up to 230), the
// credits appear in it page by page, each page one or more screens of names that fade in drifting right,
// hold and fade out, or one of three logos; then the band sinks and the task ends itself. The cut-scene
// keeps playing above the band.
//
// The credits are data: the message block "STAFFROLL_FONT" of "StaffRoll/StaffRoll_EU.RSL", one group a
// page, the group's label its layout keyword (any letter case), one message a screen, one line a name
// line; a line "&Cxxx" is drawn without its first three characters in the colour of code C. Logo pages use
// the three images of "STAFFROLL_TEX". A set that is not ready gives no page: the band rises and sinks.
//
// The cut-scene's event tracks make it through the task registry; IsFinished (the result) is -1 after
// set-up, 0 while running and 1 once the band is down. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game2/frontend/FrontEndList.h"
#include "game2/frontend/ScreenRecords.h"

// One line of a screen: its label (x, y, colour, visible), where its drift ends, its text and alpha.
struct StaffLine {
    ScreenLabel label;
    float targetX = 0;
    std::string text; // empty: not shown
    int32_t handle = -1;
    int32_t alpha = 0;
};

struct StaffScreen {
    std::vector<StaffLine> lines;
};

// The page being shown: its screens (the current one and those after it), the hold counter, the page
// state (-1 before the first page) and the layout kind.
struct StaffPage {
    std::vector<StaffScreen> screens;
    size_t current = 0;
    int32_t hold = 0;
    int32_t state = -1;
    int32_t layout = 0;

    StaffScreen* Current() { return current < screens.size() ? &screens[current] : nullptr; }
};

class BwStaffRoll final : public FrontScreenTask {
public:
    static constexpr int32_t kClassIndex = 159;
    static constexpr char kListPath[] = "StaffRoll/StaffRoll_EU.RSL";
    static constexpr int32_t kLogos = 3;
    static constexpr float kBandTop = 230.0f;
    static constexpr float kBandBottom = 480.0f;
    static constexpr int32_t kHoldFrames = 98;

    enum State : int32_t { kLoad = 0, kBandRises = 1, kPages = 2, kBandSinks = 3, kEnd = 4 };
    enum Layout : int32_t {
        kCenter = 0,
        kTop1 = 1,
        kTop2 = 2,
        kRemain1 = 3,
        kRemain2 = 4,
        kWait = 5,
        kColumns = 6,
        kLogo0 = 7,
        kLogo1 = 8,
        kLogo2 = 9,
    };
    enum PageState : int32_t {
        kFadeIn = 0,
        kHold = 1,
        kFadeOut = 2,
        kNextScreen = 3,
        kClosingWait = 4,
        kLogoIn = 5,
        kLogoHold = 6,
        kLogoOut = 7,
        kLogoWait = 8,
    };

    // Made and set up.
    static BwStaffRoll* Create();
    BwStaffRoll();

    void Setup() override;
    int32_t GetResult() const override { return finished; }
    int32_t IsFinished() const { return finished; }
    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The layout kind of a page label, in any letter case; null or unknown: kColumns.
    static int32_t LayoutOf(const char* label);
    // The colour of a credits line and the text shown of it ("&" lines lose their first three characters,
    // or all of a shorter line).
    static uint32_t LineColour(const char* line);
    static const char* ShownText(const char* line);

    // The page of group `group` started: the previous page freed, the new one read and laid out.
    void ParsePage(int32_t group);
    void StepPage();

    FrontEndList list;
    int32_t messageSet = 0;
    StaffPage page;
    StaffLine heading;
    ScreenSprite logo;
    int32_t logoIndex = 0;
    int32_t logoAlpha = 0;
    float bandTop = kBandBottom;
    int32_t state = kLoad;
    int32_t finished = -1;
    int32_t pagesShown = 0;
    int32_t pageCount = -1;
    int32_t pageEndWait = 0;
    uint8_t pageDone = 0;

private:
    void StepLoad();
    void FreePage();
    void LayOutScreen(StaffScreen& screen, bool withHeading);
    void LayOutLogo(int32_t index);
    bool HasHeading() const { return page.layout == kRemain1 || page.layout == kRemain2; }
};
