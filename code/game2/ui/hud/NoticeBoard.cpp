/*
 * Loads the captions over several calls and draws notices with them. Load moves loadStep from
 * making the file, through starting the read into a block the board owns, to building messageSet
 * from that block. Draw does nothing until the board is enabled and has a set, then picks the
 * notices to show and hands each to DrawSpecial or DrawOrdinary with its measured width. Destroy
 * releases everything and resets the steps, so Load can begin again.
 */
#include "game2/ui/hud/NoticeBoard.h"

#include <cmath>
#include <cstdlib>

#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/HudWorld.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/screens/MissionResult.h"
#include "game2/ui/widgets/SpriteCell.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr float kCentreX = 427;
constexpr float kBoxMargin = 20;
constexpr float kBoxHeight = 28;
constexpr float kBandMargin = 5;
constexpr float kScreenWidth = 854;
constexpr uint32_t kBlack = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFF00u;

// The alpha is merged with OR, which works only because both colours here have a zero low byte. It
// is clamped first, so 300 becomes 255 and -5 becomes 0 instead of spilling into the colour bytes.
uint32_t WithAlpha(uint32_t colour, int32_t alpha)
{
    return colour | uint32_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
}

} // namespace

NoticeBoard::~NoticeBoard()
{
    Destroy();
}

void NoticeBoard::Load()
{
    if (enabled)
        return;
    switch (loadStep) {
    case 0:
        if (file == nullptr)
            file = MakeResultListFile();
        if (file != nullptr)
            loadStep = 1;
        break;
    case 1: {
        // A list that is not in the data will not come later: the board goes on without captions rather
        // than asking the file system for it on every frame.
        if (!file->Open(kListName)) {
            OsLogFormat("NoticeBoard: no list '%s'; notices show without captions", kListName);
            delete file;
            file = nullptr;
            loadStep = 0;
            enabled = true;
            return;
        }
        const uint32_t length = file->AlignedLength();
        // A block left by an attempt whose read did not start is reused if it is large enough. Its
        // bytes are about to change, so textures cached from it must be dropped.
        if (block != nullptr && blockSize >= length && length != 0) {
            GxInvalidateTextureMemory(block);
        } else {
            if (block != nullptr) {
                GxUnregisterTextureMemory(block);
                std::free(block);
            }
            // An empty list still asks for 4 bytes, because calloc may return null for a size of
            // zero and that would be taken for a failed allocation.
            blockSize = length != 0 ? length : 4;
            block = static_cast<uint8_t*>(std::calloc(1, blockSize));
            if (block == nullptr) {
                // loadStep stays at 1, so the next call tries the allocation again.
                blockSize = 0;
                return;
            }
            GxRegisterTextureMemory(block, blockSize);
        }
        if (file->StartRead(block, blockSize))
            loadStep = 2;
        break;
    }
    case 2: {
        if (!file->ReadDone())
            return;
        // The result has to be fetched before the file is closed and deleted.
        const bool failed = file->ReadFailed();
        file->Close();
        delete file;
        file = nullptr;
        if (failed) {
            // As without the list: the board goes on without captions.
            loadStep = 0;
            enabled = true;
            return;
        }
        RslTable* list = RslTable::Open(block, blockSize);
        RslTable* battle = list != nullptr ? list->FindTable("SIMP_BATTLE") : nullptr;
        messageSet = CreateMessageSetFromItem(FindLanguageMessageItem(battle));
        if (messageSet == 0)
            OsLogFormat("NoticeBoard: '%s' holds no battle captions; notices show without them", kListName);
        loadStep = 0;
        enabled = true;
        break;
    }
    default:
        loadStep = 0;
        break;
    }
}

void NoticeBoard::Destroy()
{
    if (file != nullptr) {
        file->Close();
        delete file;
        file = nullptr;
    }
    // The set goes before the block, since it was built from an item found in the block's data.
    if (messageSet != 0)
        MessageSet::Destroy(messageSet);
    messageSet = 0;
    if (block != nullptr) {
        GxUnregisterTextureMemory(block);
        std::free(block);
    }
    block = nullptr;
    blockSize = 0;
    loadStep = 0;
    enabled = false;
}

float NoticeBoard::RevealHalfWidth(int32_t age, float width)
{
    // Past the last reveal tick the half-width stays at its full size. For a width of 101, age 6
    // gives 6/12 of 50.5, cut to 25, and age 12 or more gives 50.
    if (age > kRevealTicks)
        return std::trunc(width / 2);
    const float ticks = age < 0 ? -float(age) : float(age);
    return std::trunc(ticks / float(kRevealTicks) * (width / 2));
}

void NoticeBoard::SetScissor(float x0, float y0, float x1, float y1)
{
    // Repeating the current clip is skipped. The initial -1 values match no clip used here, so the
    // first call gets through. SetClip takes a size, hence the differences of the corners.
    if (scissor[0] == x0 && scissor[1] == y0 && scissor[2] == x1 && scissor[3] == y1)
        return;
    scissor[0] = x0;
    scissor[1] = y0;
    scissor[2] = x1;
    scissor[3] = y1;
    if (GameDraw2D* draw = GameDraw())
        draw->SetClip(int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0));
}

void NoticeBoard::Draw(const HudNotice* head)
{
    if (!enabled || messageSet == 0 || CurrentHudWorld().MiniDemoFreezes())
        return;
    bool specialDrawn = false, ordinaryDrawn = false;
    for (const HudNotice* notice = head; notice != nullptr && !(specialDrawn && ordinaryDrawn);
         notice = notice->next) {
        // Each kind has its own flag, so an early special notice does not keep the first ordinary
        // one from being drawn, and the walk ends once both are done.
        bool& drawn = notice->IsSpecial() ? specialDrawn : ordinaryDrawn;
        if (drawn)
            continue;
        drawn = true;
        float count = 0, width = 0;
        MessageSet::MeasureLine(messageSet, notice->id, 0, 0, &count, &width);
        if (notice->IsSpecial())
            DrawSpecial(*notice, width);
        else
            DrawOrdinary(*notice, width);
    }
}

void NoticeBoard::DrawSpecial(const HudNotice& notice, float width)
{
    if (GameDraw2D* draw = GameDraw())
        draw->FillRect2D(WithAlpha(kBlack, notice.alpha), kCentreX - width / 2 - kBoxMargin, notice.y,
                         kCentreX + width / 2 + kBoxMargin, notice.y + kBoxHeight);
    MessageSet::DrawLine(messageSet, notice.id, 0, 0, kCentreX, notice.y + 2, WithAlpha(kWhite, notice.alpha),
                         kMessageAlignCentre, false);
}

void NoticeBoard::DrawOrdinary(const HudNotice& notice, float width)
{
    // The text is always laid out in full and the clip uncovers it from the centre. With a width
    // of 200 at age 6, r is 50 and the band runs from 372 to 482.
    const float r = RevealHalfWidth(notice.age, width);
    const float left = kCentreX - r - kBandMargin;
    const float right = kCentreX + r + kBandMargin;
    SetScissor(left, 0, right, kScreenHeight);
    // Black copies one pixel above and one below the white line give it a dark edge; the white
    // copy must come last to lie on top.
    for (float dy : {1.0f, 2.0f, 3.0f})
        MessageSet::DrawLine(messageSet, notice.id, 0, 0, kCentreX, notice.y + dy, WithAlpha(kBlack, notice.alpha),
                             kMessageAlignCentre, false);
    MessageSet::DrawLine(messageSet, notice.id, 0, 0, kCentreX, notice.y + 2, WithAlpha(kWhite, notice.alpha),
                         kMessageAlignCentre, false);
    // The full screen is restored before the frame, or later drawing would stay cut to the band.
    SetScissor(0, 0, kScreenWidth, kScreenHeight);
    if (GameDraw2D* draw = GameDraw()) {
        draw->DrawRectFrame2D(WithAlpha(kBlack, notice.alpha), left, notice.y, right, notice.y + kBoxHeight);
        draw->DrawRectFrame2D(WithAlpha(kWhite, notice.alpha), left, notice.y, right, notice.y + kBoxHeight);
    }
    MessageSet::TextImage(MessageSet::FindRecord(messageSet));
}
