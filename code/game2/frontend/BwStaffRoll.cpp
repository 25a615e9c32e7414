/*
 * Plays the credits as a state machine stepped once per Update: load, band up, pages, band down,
 * end. StepLoad waits for the resource list and primes the counters; the page state then hands
 * each message group to ParsePage and lets StepPage play it until pageDone is set. Draw shows what
 * those steps left in page, heading, logo and bandTop. pagesShown counts pages started, not
 * finished, so the last page is over only once pageDone is set as well.
 */
#include "game2/frontend/BwStaffRoll.h"

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr float kRollScreenWidth = 854.0f;
constexpr float kRollBandStep = 30.0f;
constexpr float kRollTextScale = 0.75f;

constexpr FrontEndImage kRollLogoImages[BwStaffRoll::kLogos] = {
    {"STAFFROLL_TEX", 0}, {"STAFFROLL_TEX", 1}, {"STAFFROLL_TEX", 2}};

// A hidden line forgets its handle, so showing it again starts from -1, as a new line does.
void ShowStaffLine(GSysMes& sysMes, StaffLine& line)
{
    if (line.label.visible == 0) {
        line.handle = -1;
        return;
    }
    sysMes.SetText(line.handle, line.text.c_str(), 0, line.label.x, line.label.y, kRollTextScale, 0,
                   WithScreenAlpha(line.label.colour, line.alpha), 0.0f, 0, 255);
}

} // namespace

BwStaffRoll* BwStaffRoll::Create()
{
    BwStaffRoll* task = new BwStaffRoll();
    if (task != nullptr)
        task->Setup();
    return task;
}

BwStaffRoll::BwStaffRoll() : FrontScreenTask(kClassIndex) {}

void BwStaffRoll::Setup()
{
    list.Release();
    finished = -1;
    FreePage();
    page = StaffPage{};
    logoIndex = 0;
    logoAlpha = 0;
    logo.visible = 0;
    state = kLoad;
}

void BwStaffRoll::Update()
{
    switch (state) {
    case kLoad:
        StepLoad();
        break;
    case kBandRises:
        // At 30 a frame the band goes from 480 to 240 in eight updates; the ninth gives 210, which
        // is clamped to 230 and starts the pages.
        bandTop -= kRollBandStep;
        if (bandTop < kBandTop) {
            bandTop = kBandTop;
            state = kPages;
        }
        break;
    case kPages:
        // StepLoad leaves pageDone at 1, so the first pass here starts page 0 at once; with no
        // groups ParsePage is not called at all.
        if (pagesShown < pageCount && pageDone != 0) {
            ParsePage(pagesShown);
            ++pagesShown;
            pageDone = 0;
        }
        StepPage();
        if (pageDone != 0 && pagesShown >= pageCount)
            state = kBandSinks;
        break;
    case kBandSinks:
        bandTop += kRollBandStep;
        if (bandTop > kBandBottom) {
            bandTop = kBandBottom;
            // The result turns 1 one update before kEnd kills the task, so a poller has a chance
            // to see it.
            finished = 1;
            state = kEnd;
        }
        break;
    case kEnd:
        Kill();
        break;
    default:
        break;
    }
}

void BwStaffRoll::StepLoad()
{
    if (!list.Load(kListPath, kRollLogoImages, kLogos, true))
        return;
    RslTable* font = list.table != nullptr ? list.table->FindTable("STAFFROLL_FONT") : nullptr;
    messageSet = CreateMessageSetFromItem(font);
    pageCount = MessageSet::GetGroupCount(messageSet);
    pagesShown = 0;
    pageEndWait = 0;
    pageDone = 1;
    logo.visible = 0;
    logoAlpha = 0;
    bandTop = kBandBottom;
    state = kBandRises;
    finished = 0;
}

void BwStaffRoll::Draw()
{
    if (state == kLoad)
        return;
    GameDraw2D* draw = GameDraw();
    if (draw != nullptr) {
        draw->SetDrawState(1, 3, 1, 0, 1);
        draw->FillRect2D(0x000000FFu, 0.0f, bandTop, kRollScreenWidth, kBandBottom);
    }
    if (GSysMes* sysMes = DaRidiziVude::sysMes; sysMes != nullptr && page.state != -1) {
        if (StaffScreen* screen = page.Current())
            for (StaffLine& line : screen->lines)
                ShowStaffLine(*sysMes, line);
        ShowStaffLine(*sysMes, heading);
    }
    GameTexture* texture = list.Texture(logoIndex);
    // The size test also guards the divisions below, which turn cut-out pixels into texture
    // fractions: u 64 of width 256 gives 0.25.
    if (draw != nullptr && logo.visible != 0 && texture != nullptr && texture->width > 0 && texture->height > 0) {
        const float w = float(texture->width);
        const float h = float(texture->height);
        draw->DrawSprite2DUV(texture, WithScreenAlpha(logo.colour, logoAlpha), logo.x, logo.y,
                             logo.x + logo.width * logo.scale, logo.y + logo.height * logo.scale, logo.u / w,
                             logo.v / h, (logo.u + logo.width) / w, (logo.v + logo.height) / h);
    }
}

void BwStaffRoll::OnKill()
{
    FreePage();
    MessageSet::Destroy(messageSet);
    messageSet = 0;
    list.Release();
}
