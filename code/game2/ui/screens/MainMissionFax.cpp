/*
 * Shows a mission letter as a sheet of paper whose pages the player turns with the confirm button.
 * Create finds the text and takes the player's message lock, then Update opens and reads the paper
 * images, runs the page turns and ends the task. StepShowing moves a few counters towards 0, and
 * Draw derives positions and alpha from those counters without changing them. OnKill gives back
 * the file, textures, buffer, message set and lock.
 */
#include "game2/ui/screens/MainMissionFax.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "console/gx/GxTexCache.h"
#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcStrImage.h"

namespace {

MainMissionFax* g_fax = nullptr;

// Counted in updates. Draw divides by a literal 30.0f, so changing this value means changing those
// divisors as well.
constexpr int32_t kFaxSteps = 30;
// Negative because the delay counts up to 0; StepShowing accepts a press only at exactly 0.
constexpr int32_t kFaxInputWait = -10;
constexpr int32_t kPageSound = 522;
constexpr int32_t kCloseSound = 524;
constexpr float kSheetX = 540.8f;
constexpr float kSheetY = 252.0f;
constexpr float kSheetTilt = 2.5f * kRadiansPerDegree;
constexpr float kTextLeft = 54.9f;
constexpr float kTextTop = 110.0f;
constexpr float kLinePitch = 34.0f;
constexpr float kGlyphScale = 0.7f;
constexpr int32_t kMarkIcon = 38;
constexpr uint32_t kPlainInk = 0x00000000u;
// The low byte of both inks is 0 because DrawSheet ORs the alpha into it.
constexpr uint32_t kMaskedInk = 0xB0171B00u;

bool FaxConfirmPressed()
{
    return GcPad::State().buttons[kGcPadConfirm].trigger != 0;
}

} // namespace

MainMissionFax::MainMissionFax() : Task(kRegistryEntry) {}

MainMissionFax* MainMissionFax::Create(uint8_t letterKind, const char* label)
{
    MainMissionFax* fax = new MainMissionFax();
    fax->kind = letterKind;
    fax->file = MakeResultListFile();
    if (fax->file == nullptr) {
        fax->Kill();
        return nullptr;
    }
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    RslTable* list = world.StageList();
    RslTable* letters = list != nullptr ? list->FindTableDeep("LETTER") : nullptr;
    fax->messageSet = letters != nullptr ? CreateMessageSetFromItem(FindLanguageMessageItem(letters)) : 0;
    // Without a label the group is -1, and the test below then stops before asking for a message
    // count with a negative group.
    fax->group = label != nullptr ? MessageSet::FindGroupIndex(fax->messageSet, label) : -1;
    // A letter without a page could never be turned or closed while it holds the player: it is not made.
    if (fax->group < 0 || MessageSet::GetMessageCount(fax->messageSet, fax->group) < 1) {
        fax->Kill();
        return nullptr;
    }
    // The lock and g_fax are set only after the last check that can refuse the letter. OnKill
    // relies on this: g_fax == this means that this fax holds the lock.
    world.SetPlayerMessageLock(1);
    g_fax = fax;
    return fax;
}

MainMissionFax* MainMissionFax::Instance()
{
    return g_fax;
}

const char* MainMissionFax::ListName(int32_t language)
{
    switch (language) {
    case 2:
        return "QeFaxMes/QeFax_Mess_EG.RSL";
    case 3:
        return "QeFaxMes/QeFax_Mess_EF.RSL";
    case 4:
        return "QeFaxMes/QeFax_Mess_ES.RSL";
    case 5:
        return "QeFaxMes/QeFax_Mess_EI.RSL";
    case 6:
        return "QeFaxMes/QeFax_Mess_EC.RSL";
    case 7:
        return "QeFaxMes/QeFax_Mess_ET.RSL";
    // Languages without a case of their own, 0 and 1 among them, get this list.
    default:
        return "QeFaxMes/QeFax_Mess_EE.RSL";
    }
}

int32_t MainMissionFax::LineLength(const char16_t* text)
{
    int32_t length = 0;
    // The limit is tested before the character is read, so a text without a terminator is read for
    // at most kMaxGlyphs characters. A null text has length 0.
    while (text != nullptr && length < kMaxGlyphs && text[length] != 0)
        ++length;
    return length;
}

// --- update ---

void MainMissionFax::Update()
{
    switch (state) {
    case kOpening:
        OpenList();
        break;
    case kReading:
        ReadList();
        break;
    case kEnding:
        Kill();
        break;
    case kShowing:
        StepShowing();
        break;
    default:
        break;
    }
}

void MainMissionFax::OpenList()
{
    // The state stays kOpening on every early return here, so the next update tries again.
    if (!file->Open(ListName(GameSystem.gameLanguage)))
        return;
    // A buffer from an earlier attempt is reused, since a failed read comes back here with the
    // buffer still allocated. The minimum of 4 bytes avoids an allocation of size 0.
    if (buffer == nullptr) {
        const uint32_t size = std::max<uint32_t>(file->AlignedLength(), 4);
        buffer = static_cast<uint8_t*>(std::calloc(1, size));
        if (buffer == nullptr) {
            file->Close();
            return;
        }
        bufferSize = size;
        // Paired with the unregister call in FreeBuffer, which comes before the memory is freed.
        GxRegisterTextureMemory(buffer, bufferSize);
    }
    if (!file->StartRead(buffer, bufferSize)) {
        file->Close();
        return;
    }
    state = kReading;
}

void MainMissionFax::ReadList()
{
    if (!file->ReadDone())
        return;
    if (file->ReadFailed()) {
        // Opened again on the next update, as a list that is not there yet is.
        file->Close();
        state = kOpening;
        return;
    }
    file->Close();
    RslTable* list = RslTable::Open(buffer, bufferSize);
    RslTable* objects = list != nullptr ? list->FindTable("OBJECT") : nullptr;
    GameDraw2D* draw = GameDraw();
    if (objects != nullptr && objects->entryCount > 0 && paper == nullptr && draw != nullptr) {
        const int16_t count = int16_t(std::min<uint32_t>(objects->entryCount, 256));
        // The trailing () sets the pointers to null, and nothrow makes a failed allocation leave
        // the letter without paper instead of throwing.
        paper = new (std::nothrow) GameTexture*[size_t(count)]();
        if (paper != nullptr) {
            paperCount = count;
            for (int32_t n = 0; n < count; ++n)
                paper[n] = draw->CreateTexture(objects->GetItemData(n), objects->GetItemSize(n));
        }
    }
    // Reached even when no paper could be made. DrawSheet then draws nothing, but the letter can
    // still be turned and closed, which gives the player back.
    state = kShowing;
    CurrentMessageWindowWorld().PlaySound(kPageSound);
}

// The counters are handled in order and each active one returns early: arrival, then sheet, then
// the wait after a page turn, and only then input. Closing sets sheet to -30; after 30 updates
// arrival becomes -30, after 30 more the state is kEnding, and the next update kills the task.
void MainMissionFax::StepShowing()
{
    if (arrival > 0) {
        --arrival;
        return;
    }
    if (arrival < 0) {
        if (++arrival == 0)
            state = kEnding;
        return;
    }
    if (sheet > 0) {
        --sheet;
        return;
    }
    if (sheet < 0) {
        if (++sheet == 0)
            arrival = -kFaxSteps;
        return;
    }
    // Stepped before the turnWait test, so the flip goes on while input is blocked. Both start at
    // 30 and reach 0 in the same update.
    if (flip > 0)
        --flip;
    else if (flip < 0)
        ++flip;
    if (turnWait > 0) {
        --turnWait;
        return;
    }
    if (inputDelay > 0)
        inputDelay = kFaxInputWait;
    // After a page turn, 30 updates go to turnWait and then this delay climbs from -10, so the
    // 40th update is the first to accept another press.
    if (inputDelay < 0 && ++inputDelay == 0)
        markFade = -10;
    if (markFade < 0)
        ++markFade;
    // Not reached while turnWait runs, so previousPage keeps the old page for the length of the
    // flip and Draw can show both.
    previousPage = page;
    if (!FaxConfirmPressed() || inputDelay != 0)
        return;
    inputDelay = kFaxInputWait;
    const int32_t count = MessageSet::GetMessageCount(messageSet, group);
    if (page >= count)
        return;
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    turnWait = kFaxSteps;
    flip = kFaxSteps;
    // On the last page the step is undone, so page stays a valid index. With 2 pages, a press on
    // page 1 makes it 2, which equals the count, so it returns to 1 and closing begins.
    if (++page == count) {
        --page;
        sheet = -kFaxSteps;
        world.PlaySound(kCloseSound);
        return;
    }
    world.PlaySound(kPageSound);
}

// --- draw ---

void MainMissionFax::DrawLine(int32_t line, float x, float y, float angle, int32_t onPage, uint32_t colour) const
{
    const char16_t* text = MessageSet::GetLineText(messageSet, group, onPage, line);
    GcStrImage* image = MessageSet::TextImageOf(messageSet);
    const int32_t length = LineLength(text);
    if (length == 0 || image == nullptr)
        return;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // A point of the line's own frame, turned about the start point.
    auto place = [&](float u, float v, float (&out)[2]) {
        // A standard rotation: the line's own axes u and v are turned by the angle and moved to
        // the start point, so a tilted sheet carries its text at the same tilt.
        out[0] = x + u * c - v * s;
        out[1] = y + u * s + v * c;
    };
    GcSetDrawState(1, 3, 1, 1, 1);
    float pen = 0.0f;
    for (int32_t n = 0; n < length; ++n) {
        GcGlyphInfo info;
        if (image->FindGlyph(uint16_t(text[n]), &info) < 0)
            continue;
        const float u0 = pen + float(info.xOffset) * kGlyphScale;
        const float v0 = float(info.yOffset) * kGlyphScale;
        const float u1 = u0 + float(info.width) * kGlyphScale;
        const float v1 = v0 + float(info.height) * kGlyphScale;
        float corners[4][2];
        place(u0, v0, corners[0]);
        place(u1, v0, corners[1]);
        place(u1, v1, corners[2]);
        place(u0, v1, corners[3]);
        if (info.texture != nullptr) {
            GcBindTextureSlot(0, info.texture);
            GcDrawSprite2DQuad(info.texture, colour, corners[0][0], corners[0][1], corners[1][0], corners[1][1],
                               corners[2][0], corners[2][1], corners[3][0], corners[3][1], info.s0, info.t0,
                               info.s1, info.t1);
        }
        pen += float(info.advance) * kGlyphScale;
    }
}

void MainMissionFax::DrawSheet(float x, float y, float angle, uint32_t alpha, int32_t onPage) const
{
    GameDraw2D* draw = GameDraw();
    // Only the first image of the list is used as the sheet, whichever page is shown.
    GameTexture* sheetImage = paperCount > 0 ? paper[0] : nullptr;
    if (draw == nullptr || sheetImage == nullptr)
        return;
    draw->SetDrawState(1, 3, 1, 0, 1);
    draw->DrawSprite2DUVRotated(sheetImage, 0xFFFFFF00u | alpha, x, y, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, angle,
                                1.0f, 1.0f);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const uint32_t ink = (kind == kMasked ? kMaskedInk : kPlainInk) | alpha;
    const int32_t lines = MessageSet::GetLineCount(messageSet, group, onPage);
    for (int32_t k = 0; k < lines; ++k) {
        // The paper is drawn around its centre, so the text position, measured from the paper's
        // top left corner, is shifted by half its size. On paper 400 wide, u is 54.9 - 200 =
        // -145.1. The rotation below then turns each line's start about that centre.
        const float u = kTextLeft - float(sheetImage->width) / 2.0f;
        const float v = kTextTop + kLinePitch * float(k) - float(sheetImage->height) / 2.0f;
        DrawLine(k, x + u * c - v * s, y + u * s + v * c, angle, onPage, ink);
    }
}

void MainMissionFax::Draw()
{
    if (state != kShowing || arrival != 0)
        return;
    float x = kSheetX;
    float y = kSheetY;
    float angle = kSheetTilt;
    float alpha = 255.0f;
    if (sheet > 0) {
        // The squared ratio makes the arriving sheet slow down as it settles. At 30, s is 1 and
        // the sheet is at x 240.8, untilted and with alpha 0; at 15, s is 0.25, which gives x
        // 465.8 and alpha 191; at 0 it rests at full alpha.
        const float s = (float(sheet) / 30.0f) * (float(sheet) / 30.0f);
        x = kSheetX - 300.0f * s;
        y = kSheetY + 150.0f * s;
        angle = (1.0f - s) * kSheetTilt;
        alpha = (1.0f - s) * 255.0f;
    } else if (sheet < 0) {
        const float g = 1.0f - float(sheet) / -30.0f;
        const float f = g * g;
        x = kSheetX + 300.0f * std::cos(80.0f * kRadiansPerDegree) * f;
        y = kSheetY + 300.0f * std::sin(80.0f * kRadiansPerDegree) * f;
        alpha = (1.0f - f) * 255.0f;
    }
    if (flip > 0) {
        const float theta = (1.0f - float(flip) / 30.0f) * kPi;
        const float lift = std::sin(theta);
        // The draw order swaps halfway through the flip. In the first half the new page moves out
        // from beneath the old one, and in the second it comes back on top. At flip 20, theta is a
        // third of pi and lift about 0.87, so the new page is about 433 to the right.
        if (theta <= kHalfPi) {
            DrawSheet(kSheetX + 500.0f * lift, kSheetY - 50.0f * lift, kSheetTilt, 255, page);
            DrawSheet(kSheetX, kSheetY, kSheetTilt, 255, previousPage);
        } else {
            DrawSheet(kSheetX, kSheetY, kSheetTilt, 255, previousPage);
            DrawSheet(kSheetX + 500.0f * lift, kSheetY - 50.0f * lift, kSheetTilt, 255, page);
        }
    } else {
        DrawSheet(x, y, angle, uint32_t(int32_t(alpha)) & 0xFF, page);
    }
    if (sheet == 0 && inputDelay == 0 && DaRidiziVude::sysMes != nullptr) {
        // The mask keeps the low byte: markFade -9 gives -231, which becomes 25, and 0 gives -6,
        // which becomes 250. The mark thus brightens by 25 per update.
        const uint32_t markAlpha = uint32_t(25 * int32_t(markFade) - 6) & 0xFF;
        DaRidiziVude::sysMes->ShowIcon(610.0f, kMarkIcon, 400.0f, 1.0f, 0xFFFFFF00u | markAlpha);
    }
}

void MainMissionFax::FreeBuffer()
{
    if (buffer == nullptr)
        return;
    GxUnregisterTextureMemory(buffer);
    std::free(buffer);
    buffer = nullptr;
    bufferSize = 0;
}

// Handles and pointers are cleared as they are given back, so a second call finds nothing left to
// release.
void MainMissionFax::OnKill()
{
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    GameDraw2D* draw = GameDraw();
    // The textures go before FreeBuffer, because they were created from images inside that buffer.
    for (int32_t n = 0; n < paperCount; ++n) {
        if (paper[n] != nullptr && draw != nullptr)
            draw->ReleaseTexture(paper[n]);
    }
    delete[] paper;
    paper = nullptr;
    paperCount = 0;
    FreeBuffer();
    if (messageSet != 0)
        MessageSet::Destroy(messageSet);
    messageSet = 0;
    // A fax refused at creation never took the lock, and must not drop one another window holds.
    if (g_fax == this) {
        CurrentMessageWindowWorld().SetPlayerMessageLock(0);
        g_fax = nullptr;
    }
    state = kKilled;
}
