/*
 * Runs the television menu with three machines side by side: timer for the menu, movie and game,
 * pose for the player's body, and reward for the message after the game. Choosing an entry closes
 * the panel first, and StepState then starts the movie or the game once the screen is black and
 * the fader idle. Both paths meet in kReturn, which brings back the music and asks pose to stand
 * the player up. Pose then ends the menu, so each visit plays one entry at most. On a plain exit
 * the order is reversed: pose stands up first and starts the closing.
 */
#include "game2/menu/WmMenuManagerMotelVideo.h"

#include <algorithm>
#include <cstdio>

#include "game2/menu/CounterWorld.h"
#include "game2/menu/MotelScreenWorld.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmItemData.h"
#include "game2/menu/WmMenuWorld.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/messages/LocalizedText.h"

namespace {

constexpr float kTvFadeRate = 1.0f / 30.0f;
constexpr float kTvOpenFrames = 36.0f;
constexpr float kTvCloseFrames = 60.0f;
constexpr float kTvFaderSeconds = 0.5f;
constexpr float kTvOwnBlend = 100.0f;
constexpr float kTvRewardDelay = 60.0f;
constexpr Vec3 kTvSeat = {29.65f, 0.0f, -18.878f};
constexpr float kTvSeatYaw = 1.119f;
constexpr int32_t kTvPoseIdle = 0, kTvPoseSit = 1, kTvPoseSeated = 2, kTvPoseStand = 3, kTvPoseLeave = 4;
constexpr int32_t kTvRewardIdle = 0, kTvRewardShow = 1, kTvRewardWait = 2;

// Rows 0 to 2: English (languages 0, 1, 6, 7 and any other), then 2 to 5.
constexpr const char* kTvEntryWords[5][WmMenuManagerMotelVideo::kEntries] = {
    {"VE 5 GAME", "VE 5 VIDEO", "E3 TRAILER 2009"},
    {"VE 5 SPIEL", "VE 5 VIDEO", "E3 TRAILER 2009"},
    {"JEU VE 5", "VID~005O VE 5", "TRAILER E3"},
    {"PARTIDA VE 5", "VIDEO VE 5", "VIDEO E3 2009"},
    {"GIOCO VE 5", "VIDEO VE 5", "TRAILER E3 2009"},
};

// Receives the pointer QueueDraw passed, so the menu must still exist when the callback runs.
void DrawTv(void* argument)
{
    auto* tv = static_cast<WmMenuManagerMotelVideo*>(argument);
    tv->Draw();
    tv->statusWindow.Draw();
}

} // namespace

// Languages 2 to 5 map to table rows 1 to 4, so 3 reads row 2; an entry outside the table gives an
// empty text.
const char* WmMenuManagerMotelVideo::EntryText(int32_t entry, int32_t language)
{
    if (entry < 0 || entry >= kEntries)
        return "";
    const int32_t column = language >= 2 && language <= 5 ? language - 1 : 0;
    return kTvEntryWords[column][entry];
}

// The game's code has no movie and returns false, as do a null buffer and a size of zero or less.
// Language 0 uses the jp files; otherwise 11445 uses eu and 11444 us, so 11444 in language 3 gives
// "movie/mvus0002.thp". A short buffer cuts the name off and still returns true.
bool WmMenuManagerMotelVideo::MovieName(uint32_t code, int32_t language, char* out, int32_t size)
{
    const char* movie = code == kEntryCodes[1] ? "0002.thp" : code == kEntryCodes[2] ? "0003.thp" : nullptr;
    if (movie == nullptr || out == nullptr || size <= 0)
        return false;
    const char* region = language == 0 ? "jp" : code == kEntryCodes[2] ? "eu" : "us";
    std::snprintf(out, size_t(size), "movie/mv%s%s", region, movie);
    return true;
}

WmMenuManagerMotelVideo::WmMenuManagerMotelVideo(Motion* const* motions_)
    : WmMenuManager(kKindVideo, GetLocalizedText(kTextTitle), false, 0, 0, kTheme)
{
    if (motions_ != nullptr)
        std::copy(motions_, motions_ + kMotions, motions);
    fader.Init();
    fader.mode = MenuSelector::kDuck;
    GetCounterWorld().SetBattleMode(false);
    categoryRows[0].text = GetLocalizedText(kTextVideo);
    categoryRows[1].text = GetLocalizedText(kTextExit);
    categoryRowCount = 2;

    WmMenuWorld& world = GetWmMenuWorld();
    const WmItemData data = GetItemData();
    // Read once here, so the row list reflects the bit as it stood when the menu was made.
    const bool rewarded = GetNpcTalkWorld().EventBit(kRewardBit);
    int32_t rows = 0;
    for (int32_t entry = 0; entry < kEntries; ++entry) {
        WmItemRecord record;
        const bool read = data.Read(0, kFirstRecord + entry, &record);
        // The second entry depends on the reward bit alone and is listed even if its record cannot
        // be read, then with a value of 0. The others need a readable record that is available;
        // the record is not tested when the read failed.
        const bool listed = entry == 1 ? rewarded : read && IsItemRecordAvailable(record, world);
        if (!listed)
            continue;
        WmMenuRow& row = itemRows[0][rows];
        row.text = EntryText(entry, world.Language());
        row.value = read ? record.price : 0;
        row.code = kEntryCodes[entry];
        // The low ten bits give the record number: 11443 less 11 times 1024 is 179, which is
        // kFirstRecord, and the next two codes give 180 and 181.
        row.number = int32_t(kEntryCodes[entry] & 0x3ffu);
        ++rows;
    }
    itemRowCount[0] = rows;

    panelWidth = kPanelWidth;
    ApplyRows();
    statusWindow.SetText(GetLocalizedText(kTextKeyHelp));
    categoryList.cursor = 0;
    // The entry list is opened straight away, so the player starts on the entries and not on the
    // two category rows.
    OpenList(0);
    MotelScreenWorld& screen = GetMotelScreenWorld();
    screen.SetMovieVolume(1.0f);
    // The handle is kept so that the same music can be paused and resumed later; 0 means there is
    // none.
    stageMusic = GetCounterWorld().StageMusicHandle();
    pose.Request(kTvPoseSit, 0.0f, 0.0f);
    timer.Request(kOpening, 0.0f, kTvOpenFrames);
    LayOutButtons();
}

// Hands the player's motion and the camera back and turns battle mode on again, which the
// constructor had switched off.
WmMenuManagerMotelVideo::~WmMenuManagerMotelVideo()
{
    CounterWorld& counter = GetCounterWorld();
    counter.PlayPlayerOwnMotion(0, kTvOwnBlend);
    counter.ResetCameraMode();
    counter.SetBattleMode(true);
}

void WmMenuManagerMotelVideo::LayOutButtons()
{
    PointerButton* group = ClosedGroup();
    const int32_t size = ClosedGroupSize();
    // The last button is kept for the exit. With two entries listed, buttons 0 and 1 sit at 174
    // and 214, the others are disabled, and the exit gets index 2.
    const int32_t shown = std::min(itemRowCount[0], size - 1);
    auto place = [this](PointerButton& button, int32_t y, int32_t index) {
        LayOutRow(button, 190, y, 350, 40, index, true);
    };
    for (int32_t i = 0; i < size - 1; ++i) {
        group[i].enabled = i < shown ? 1 : 0;
        if (i < shown)
            place(group[i], 174 + 40 * i, i);
    }
    place(group[size - 1], 428, shown);
}

void WmMenuManagerMotelVideo::OnDecide(int32_t row, int32_t item)
{
    // Once the player is getting up, further decisions are dropped so that they cannot restart the
    // sequence.
    if (pose.state == kTvPoseStand || pose.state == kTvPoseLeave)
        return;
    // The exit can be reached in two ways: as the last category row, or as the row just past the
    // entries of the list.
    const bool exitRow = (item == -1 && row == categoryRowCount - 1) || (item >= 0 && item == itemLists[0]->RowCount());
    if (exitRow) {
        chosen = kChosenExit;
        pose.Request(kTvPoseStand, 0.0f, 0.0f);
        return;
    }
    if (item < 0 || item >= itemRowCount[0])
        return;
    PlayMenuSound(kSoundDecide);
    MotelScreenWorld& screen = GetMotelScreenWorld();
    screen.MuteBladeHum();
    screen.FadeToBlack(kTvFadeRate);
    fader.FadeOut(kTvFaderSeconds, MenuSelector::kDuck);
    // The code is taken from the row because unlisted entries shift the row numbers. It stays set,
    // so an interrupted movie can be opened again.
    chosenCode = itemRows[0][item].code;
    chosen = chosenCode == kEntryCodes[0] ? kChosenGame : kChosenMovie;
    timer.Request(kClosing, 0.0f, kTvCloseFrames);
}

void WmMenuManagerMotelVideo::StepPose()
{
    pose.Advance();
    CounterWorld& counter = GetCounterWorld();
    ShopWorld& shop = GetShopWorld();
    switch (pose.state) {
    case kTvPoseSit:
        shop.WarpPlayer(kTvSeat, 0.0f);
        shop.SetPlayerYaw(kTvSeatYaw);
        counter.PlayCameraCut(motions[0], false);
        counter.PlayPlayerMotion(motions[0], false);
        pose.Request(kTvPoseSeated, 0.0f, 0.0f);
        break;
    case kTvPoseSeated:
        // The looping seated motion waits for the sit-down motion to end.
        if (shop.PlayerMotionPlaying())
            break;
        counter.PlayCameraCut(motions[1], true);
        counter.PlayPlayerMotion(motions[1], true);
        pose.Request(kTvPoseIdle, 0.0f, 0.0f);
        break;
    case kTvPoseStand:
        counter.PlayCameraCut(motions[2], false);
        counter.PlayPlayerMotion(motions[2], false);
        // Only the plain exit still has a panel to close here; after a movie or game it is already
        // closed.
        if (chosen == kChosenExit) {
            statusWindow.Close();
            categoryList.Close();
            timer.Request(kClosing, 0.0f, kTvCloseFrames);
        }
        pose.Request(kTvPoseLeave, 0.0f, kTvCloseFrames);
        break;
    case kTvPoseLeave:
        // On an exit the timer's closing state ends the menu, so pose merely goes idle after a
        // quarter of its 60 frames. After a movie or game the timer rests in kReturned, and pose
        // has to finish the menu, at nine tenths or about frame 54.
        if (chosen == kChosenExit) {
            if (pose.Fraction() >= 0.25f)
                pose.Request(kTvPoseIdle, 0.0f, 0.0f);
        } else if (pose.Fraction() >= 0.9f) {
            timer.Request(kFinished, 0.0f, 0.0f);
        }
        break;
    default:
        break;
    }
}

void WmMenuManagerMotelVideo::StepReward()
{
    reward.Advance();
    CounterWorld& counter = GetCounterWorld();
    switch (reward.state) {
    case kTvRewardShow:
        // A window that could not open yet is tried again the next frame.
        if (reward.Finished() && counter.StartSystemMessage("CALDER_ITEM_GET", "DEBUNEKO")) {
            PlayMenuSound(kSoundReward);
            reward.Request(kTvRewardWait, 0.0f, 0.0f);
        }
        break;
    case kTvRewardWait:
        if (!counter.SystemMessageLive())
            reward.Request(kTvRewardIdle, 0.0f, kTvRewardDelay);
        break;
    default:
        break;
    }
}

// Resumes the paused music if its handle is still valid. Without slots, a handle or a valid sound,
// the stage music is started anew and the new handle kept.
void WmMenuManagerMotelVideo::ResumeStageMusic()
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (slots != nullptr && stageMusic != 0)
        slots->Pause(stageMusic, false, 0);
    if (slots == nullptr || stageMusic == 0 || !slots->IsValid(stageMusic))
        stageMusic = GetCounterWorld().RestartStageMusic();
}

void WmMenuManagerMotelVideo::EndMovie()
{
    MotelScreenWorld& screen = GetMotelScreenWorld();
    screen.MuteBladeHum();
    screen.SetBlack(kTvFadeRate);
}

void WmMenuManagerMotelVideo::StepState()
{
    MotelScreenWorld& screen = GetMotelScreenWorld();
    GameSoundSlots* slots = GetGameSoundSlots();
    NpcTalkWorld& talk = GetNpcTalkWorld();
    switch (timer.state) {
    case kOpening:
        openProgress = timer.Fraction();
        if (timer.time == 0.0f)
            statusWindow.Open();
        if (timer.Finished())
            timer.Request(kBrowsing, 0.0f, 0.0f);
        break;
    case kBrowsing:
        openProgress = 1.0f;
        break;
    case kClosing:
        openProgress = 1.0f - timer.Fraction();
        if (timer.time == 0.0f)
            statusWindow.Close();
        // The choice made in OnDecide picks the next state here; an exit goes straight to the end.
        if (timer.Finished())
            timer.Request(chosen == kChosenGame ? kGameStart : chosen == kChosenMovie ? kMovieStart : kFinished, 0.0f,
                          0.0f);
        break;
    case kMovieStart: {
        openProgress = 0.0f;
        // Waits until the closing fade is complete, no movie is still running and the music fader
        // has settled.
        if (!screen.ScreenBlack() || screen.MoviePlaying() || !fader.Idle())
            break;
        if (slots != nullptr && stageMusic != 0)
            slots->Pause(stageMusic, true, 0);
        screen.SetClear();
        // The names built are 18 characters long, so 32 bytes hold them with the terminator.
        char name[32];
        const bool opened = MovieName(chosenCode, GetWmMenuWorld().Language(), name, sizeof name) && screen.OpenMovie(name);
        // If the movie did not open, the first-frame wait is skipped, and a false UpdateMovie in
        // the playing state leads on to the return.
        timer.Request(opened ? kMovieFirstFrame : kMoviePlaying, 0.0f, 0.0f);
        break;
    }
    case kMovieFirstFrame:
        if (screen.UpdateMovie()) {
            // The option's volume is scaled by 127, so 127 gives 1.0 and 64 about 0.5. It replaces
            // the full volume set in the constructor once the first update succeeds.
            screen.SetMovieVolume(float(screen.MusicOptionVolume()) / 127.0f);
            timer.Request(kMoviePlaying, 0.0f, 0.0f);
        }
        break;
    case kMoviePlaying:
        if (screen.MovieInterrupted()) {
            screen.StopMovie();
            EndMovie();
            timer.Request(kMovieRestart, 0.0f, 0.0f);
        } else if (!screen.UpdateMovie()) {
            EndMovie();
            timer.Request(kReturn, 0.0f, 0.0f);
        }
        break;
    case kMovieRestart:
        // Waits for the stopped movie to finish, then blackens the screen without a fade, as
        // kMovieStart goes on only with a black screen. The unchanged chosenCode opens the same
        // movie again.
        if (!screen.UpdateMovie()) {
            screen.SetBlack(0.0f);
            timer.Request(kMovieStart, 0.0f, 0.0f);
        }
        break;
    case kReturn:
        openProgress = 0.0f;
        // Music and player come back only after the fade started by EndMovie or kGameBack is done.
        if (!screen.FadeDone())
            break;
        ResumeStageMusic();
        fader.FadeIn(kTvFaderSeconds);
        pose.Request(kTvPoseStand, 0.0f, 0.0f);
        timer.Request(kReturned, 0.0f, 0.0f);
        break;
    case kGameStart:
        openProgress = 0.0f;
        if (!screen.ScreenBlack() || screen.ShootingGameRunning() || !fader.Idle())
            break;
        if (slots != nullptr && stageMusic != 0)
            slots->Pause(stageMusic, true, 0);
        // The game plays at full volume.
        fader.RestoreLevels();
        screen.MuteBladeHum();
        screen.SetBlack(kTvFadeRate);
        // Must be noted before the game starts, because kGameBack compares it with the bit
        // afterwards to see whether this game set it.
        rewardBitBefore = talk.EventBit(kRewardBit) ? 1 : 0;
        // A game that could not be made ends at once.
        screen.StartShootingGame();
        screen.SetStageVisible(false);
        screen.SetRoomActorsVisible(false);
        timer.Request(kGamePlaying, 0.0f, 0.0f);
        break;
    case kGamePlaying:
        if (!screen.ShootingGameRunning())
            timer.Request(kGameBack, 0.0f, 0.0f);
        break;
    case kGameBack:
        screen.SetRoomActorsVisible(true);
        screen.SetStageVisible(true);
        screen.SetBlack(kTvFadeRate);
        // The message is shown only if the bit went from clear to set during this game; a bit that
        // was set before leads directly to the return.
        if (rewardBitBefore == 0 && talk.EventBit(kRewardBit)) {
            reward.Request(kTvRewardShow, 0.0f, kTvRewardDelay);
            timer.Request(kReward, 0.0f, 0.0f);
        } else {
            timer.Request(kReturn, 0.0f, 0.0f);
        }
        break;
    case kReward:
        // Idle alone is not enough, since a requested reward state may still be pending; both must
        // be clear before moving on.
        if (screen.FadeDone() && reward.state == kTvRewardIdle && reward.pending == 0)
            timer.Request(kReturn, 0.0f, 0.0f);
        break;
    default:
        openProgress = 0.0f;
        break;
    }
}

void WmMenuManagerMotelVideo::Update()
{
    WmMenuManager::Update();
    const int32_t s = timer.state;
    // While a movie or the game has the screen, the pose, the reward message and the status window
    // stand still. The fader and the state machine keep running.
    if (s != kMovieFirstFrame && s != kMoviePlaying && s != kGamePlaying) {
        StepPose();
        StepReward();
        statusWindow.Update();
    }
    fader.Step();
    inputEnabled = timer.state == kBrowsing ? 1 : 0;
    StepState();
}

void WmMenuManagerMotelVideo::QueueDraw()
{
    const int32_t s = timer.state;
    // The panel is drawn in states 1 to 7 and while closing, but not in the game's states, the
    // reward wait or after the return.
    if ((s >= kOpening && s <= kMovieRestart) || s == kClosing)
        TaskManager::QueueDrawCallback(kDrawPriority, DrawTv, this);
}
