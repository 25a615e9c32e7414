/*
 * Runs the shelf scene with separate timers for the menu window, the player's pose, the messages
 * and the overall sequence. OnDecide slides the window away and starts the pose machine, which
 * stages the walk and the taking, then starts the messages. When these reach kMessageDone,
 * StepOuter sends the pose machine on to put the magazine back. The menu ends only when the
 * kPoseDone step sets the timer to kFinished, not when the window has slid out. The constructor
 * turns battle mode off and the destructor turns it on again.
 */
#include "game2/menu/WmMenuManagerMagazine.h"

#include <algorithm>
#include <cstdio>

#include "game2/menu/CounterWorld.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

constexpr float kShelfPi = 3.14159265f;
constexpr float kShelfOpenFrames = 60.0f;
constexpr float kShelfCloseFrames = 36.0f;
constexpr float kShelfOwnBlend = 0.1f;
// Also used as the wait before an exit finishes the menu. It must stay longer than
// kShelfCloseFrames, or the menu would finish before its window has slid out.
constexpr float kShelfMessageDelay = 60.0f;
constexpr int32_t kShelfOuterStart = 0, kShelfOuterWait = 14, kShelfOuterDone = 15;

void DrawShelf(void* argument)
{
    auto* shelf = static_cast<WmMenuManagerMagazine*>(argument);
    shelf->Draw();
    shelf->statusWindow.Draw();
}

} // namespace

WmMenuManagerMagazine::WmMenuManagerMagazine(Motion* const* motions_)
    : WmMenuManager(kKindMagazine, GetLocalizedText(kTextTitle), false, 0, 0, kTheme)
{
    // A null list leaves the seven entries null; otherwise the caller must supply kMotions
    // entries.
    if (motions_ != nullptr)
        std::copy(motions_, motions_ + kMotions, motions);
    GetCounterWorld().SetBattleMode(false);
    categoryRows[0].text = GetLocalizedText(kTextMagazine);
    categoryRows[1].text = GetLocalizedText(kTextExit);
    categoryRowCount = 2;

    WmMenuWorld& world = GetWmMenuWorld();
    CounterWorld& counter = GetCounterWorld();
    const WmItemData data = GetItemData();
    int32_t rows = 0;
    WmItemRecord record;
    for (int32_t i = 0; i < kMagazines; ++i) {
        if (!data.Read(kRecordOffset, i, &record) || !IsItemRecordAvailable(record, world))
            continue;
        // The magazine's own number, which a row keeps when magazines before it are not on offer.
        FillItemRow(0, rows, names[rows], record, counter.MagazineRead(i + 1) ? 2 : 0, i + 1);
        ++rows;
    }
    itemRowCount[0] = rows;

    panelWidth = kPanelWidth;
    ApplyRows();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    categoryList.cursor = 0;
    OpenList(0);
    PoseTo(kPoseWalkIn, 0.0f);
    // State 0 has no message step, so the machine falls to the default case and rests there until
    // kPoseTake starts the first message.
    MessageTo(0, 0.0f);
    outer.Request(kShelfOuterStart, 0.0f, 0.0f);
    GetNpcTalkWorld().ResetPlayerCamera();
}

WmMenuManagerMagazine::~WmMenuManagerMagazine()
{
    CounterWorld& counter = GetCounterWorld();
    counter.PlayPlayerOwnMotion(0, kShelfOwnBlend);
    counter.ResetCameraMode();
    counter.SetBattleMode(true);
}

// Clearing poseStepped lets the new state's step run once its duration is over. A state changed
// without this would never run its step if the previous one had already rested.
void WmMenuManagerMagazine::PoseTo(int32_t state, float duration)
{
    pose.Request(state, 0.0f, duration);
    poseStepped = 0;
}

void WmMenuManagerMagazine::MessageTo(int32_t state, float delay)
{
    message.Request(state, 0.0f, delay);
    messageStepped = 0;
}

void WmMenuManagerMagazine::OnDecide(int32_t row, int32_t item)
{
    // Both machines must be browsing, so a second decision during the closing slide cannot restart
    // the scene.
    if (timer.state != kBrowsing || pose.state != kPoseBrowse)
        return;
    // An item of -1 leaves whatever the row, as does a row past the list. A magazine already read
    // is not refused: it can be read again.
    if (item == -1 || item >= itemLists[0]->RowCount() || item >= itemRowCount[0]) {
        PoseTo(kPoseDone, kShelfMessageDelay);
    } else if (item >= 0) {
        PlayMenuSound(kSoundDecide);
        chosenMagazine = itemRows[0][item].number;
        PoseTo(kPoseToShelf, 0.0f);
    } else {
        return;
    }
    statusWindow.Close();
    if (ListOpen())
        CloseList();
    categoryList.Close();
    timer.Request(kClosing, 0.0f, kShelfCloseFrames);
}

// The camera and the player are given the same motion entry, so the cut matches the movement,
// while the stage model has its own. The old cut is stopped before the player is moved.
void WmMenuManagerMagazine::Stage(float x, float z, int32_t cut, bool loop, int32_t stageMotion)
{
    CounterWorld& counter = GetCounterWorld();
    ShopWorld& shop = GetShopWorld();
    counter.StopCameraCut();
    shop.WarpPlayer({x, 0.0f, z}, 0.0f);
    shop.SetPlayerYaw(-kShelfPi / 2.0f);
    counter.PlayCameraCut(motions[cut], loop);
    counter.PlayPlayerMotion(motions[cut], loop);
    counter.PlayStageModelMotion(motions[stageMotion], loop, 0.0f);
}

void WmMenuManagerMagazine::StepPose()
{
    pose.Advance();
    // A step that neither calls PoseTo nor sets poseStepped runs again on the next frame;
    // kPoseTake uses this to wait for the player's motion.
    if (poseStepped != 0 || !pose.Finished())
        return;
    switch (pose.state) {
    case kPoseWalkIn:
        Stage(3.739f, -11.15f, 3, true, 3);
        PoseTo(kPoseBrowse, 30.0f);
        break;
    case kPoseToShelf:
        Stage(3.739f, -11.15f, 0, false, 4);
        PoseTo(kPoseTake, 60.0f);
        break;
    case kPoseTake:
        // Taken once the walk to the shelf has played out.
        if (GetShopWorld().PlayerMotionPlaying())
            break;
        Stage(3.901f, -10.8f, 1, true, 5);
        MessageTo(kMessageFirst, kShelfMessageDelay);
        // kPoseRead has no step of its own, so the pose rests there, with looping motions, until
        // StepOuter asks for kPosePutBack.
        PoseTo(kPoseRead, 60.0f);
        break;
    case kPosePutBack:
        Stage(3.901f, -10.8f, 2, false, 6);
        PoseTo(kPoseDone, 90.0f);
        break;
    case kPoseDone: {
        CounterWorld& counter = GetCounterWorld();
        counter.PlayPlayerOwnMotion(0, kShelfOwnBlend);
        counter.PlayStageModelMotion(nullptr, false, 0.0f);
        timer.Set(kFinished, 0.0f, 0.0f);
        poseStepped = 1;
        break;
    }
    default:
        poseStepped = 1;
        break;
    }
}

void WmMenuManagerMagazine::StepMessage()
{
    message.Advance();
    if (messageStepped != 0 || !message.Finished())
        return;
    CounterWorld& counter = GetCounterWorld();
    char label[32];
    switch (message.state) {
    case kMessageFirst:
        std::snprintf(label, sizeof label, "MAGAZINE_%02d_1", chosenMagazine);
        // A window that could not open yet is tried again the next frame.
        if (counter.StartSystemMessage(label, kMessageItem)) {
            // The wait state is shared by both messages, so the state to go to after the window
            // closes is stored here first.
            messageFollowUp = kMessageSecond;
            MessageTo(kMessageWait, 0.0f);
        }
        break;
    case kMessageSecond:
        // For a magazine read before, the second message, the jingle and the marking are all
        // skipped.
        if (counter.MagazineRead(chosenMagazine)) {
            MessageTo(kMessageDone, kShelfMessageDelay);
            break;
        }
        std::snprintf(label, sizeof label, "MAGAZINE_%02d_2", chosenMagazine);
        if (counter.StartSystemMessage(label, kMessageItem)) {
            PlayMenuSound(kSoundJingle);
            // Marked only once the window has started. Marking earlier would make a retry take the
            // branch above and lose the message.
            counter.MarkMagazineRead(chosenMagazine);
            messageFollowUp = kMessageDone;
            MessageTo(kMessageWait, 0.0f);
        }
        break;
    case kMessageWait:
        if (!counter.SystemMessageLive())
            MessageTo(messageFollowUp, kShelfMessageDelay);
        break;
    default:
        messageStepped = 1;
        break;
    }
}

void WmMenuManagerMagazine::StepOuter()
{
    outer.Advance();
    if (outer.state == kShelfOuterStart) {
        timer.Request(kOpening, 0.0f, kShelfOpenFrames);
        outer.Request(kShelfOuterWait, 0.0f, 0.0f);
    } else if (outer.state == kShelfOuterWait && message.state == kMessageDone && pose.state != kPoseDone) {
        PoseTo(kPosePutBack, 12.0f);
        outer.Request(kShelfOuterDone, 0.0f, 0.0f);
    }
}

void WmMenuManagerMagazine::Update()
{
    WmMenuManager::Update();
    switch (timer.state) {
    case kOpening:
        openProgress = timer.Fraction();
        if (timer.Finished()) {
            statusWindow.Open();
            timer.Request(kBrowsing, 0.0f, 0.0f);
        }
        break;
    case kBrowsing:
        openProgress = 1.0f;
        break;
    // The timer stays in this state through the whole reading; StepPose moves it on to kFinished.
    case kClosing:
        openProgress = 1.0f - timer.Fraction();
        break;
    default:
        openProgress = 0.0f;
        break;
    }
    inputEnabled = timer.state == kBrowsing ? 1 : 0;
    StepPose();
    StepMessage();
    StepOuter();
    statusWindow.Update();
}

void WmMenuManagerMagazine::QueueDraw()
{
    const int32_t s = timer.state;
    // Of these numbers this menu's own states use 1, 2 and 16; idle (0) and finished (17) draw
    // nothing.
    if ((s >= kOpening && s <= 4) || s == 6 || s == kClosing)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawShelf, this);
}
