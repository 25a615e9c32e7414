/*
 * Runs the mini-game as a state machine: SetState picks an update and a draw method, and each
 * update method steps through its own numbered subState. The path goes from title to ship select
 * to play, then to name entry if the score ranks, and back to the title, which also visits the
 * ranking when left idle. A screen ends by starting a fade out, waiting for OutDone and switching
 * state behind the cover. The screens share cursor, counter, selected, score and rank, so each
 * exit has to leave these as the next screen expects.
 */
#include "game2/jobmission/berry/BerryGame.h"

#include <algorithm>

#include "game2/jobmission/berry/BerrySound.h"
#include "game2/stage/StageDrawParams.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/SceneParamText.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kStateTitle = 1, kStateRanking = 3, kStateShipSelect = 4, kStatePlay = 5, kStateNameEntry = 6;
constexpr float kHalfSpeed = 0.5f;
constexpr float kSelectSpeed = 1.0f;
constexpr int32_t kChosenMotion = 1;
constexpr int32_t kVoiceFrame = 15;
constexpr int32_t kChosenFrames = 19;
constexpr int32_t kTileWipeFrames = 30;
constexpr int32_t kPlayCoverFrames = 30;
constexpr int32_t kFirstTileTexture = 4, kTileTextures = 5;

constexpr Vec3 kSelectPositions[BerryAssets::kShips] = {
    {16.0f, 11.0f, -40.0f}, {26.0f, 13.0f, -40.0f}, {36.0f, 13.0f, -40.0f}, {47.0f, 13.0f, -40.0f}, {58.0f, 14.0f, -40.0f}};
constexpr int32_t kShipVoices[BerryAssets::kShips] = {2451, 2452, 2449, 2453, 2450};
constexpr uint32_t kChosenTint = 0xFFFFFFFFu;
constexpr uint32_t kOtherTint = 0x4C4C4CFFu;

bool Pressed(int32_t button)
{
    return GcPad::State().buttons[button].trigger != 0;
}

void ApplyStageParam(BerryAssets* assets)
{
    if (assets == nullptr)
        return;
    const std::string_view text = assets->StageParamText();
    ReadStageDrawType(text.data(), int32_t(text.size()));
    ApplySceneParamText(text.data(), int32_t(text.size()));
}

} // namespace

BerryGame::BerryGame()
{
    // The loading picture stays up until Load calls SetState for the title.
    draw = &BerryGame::DrawLoading;
    savedPerspective = GetBerryWorld().Perspective();
}

BerryGame::~BerryGame()
{
    Release();
}

// The argument must not be null, as it is used at once. Sub-state 0 starts the title music with no
// fade in, unlike 2, which the other screens use to come back to the title.
void BerryGame::Load(std::unique_ptr<BerryAssets> loaded)
{
    assets = std::move(loaded);
    ships.clear();
    for (int32_t i = 0; i < BerryAssets::kShips; ++i) {
        auto ship = std::make_unique<BerryShip>(i);
        ship->model = assets->Ship(i);
        ship->SwitchMotion(0, true, kHalfSpeed);
        ships.push_back(std::move(ship));
    }
    background = assets->Background();
    actors.textures = assets->Textures();
    std::vector<GcTexture*> tileTextures;
    for (int32_t i = kFirstTileTexture; i < kFirstTileTexture + kTileTextures; ++i)
        tileTextures.push_back(Texture(i));
    fade.BuildTiles(GetBerryWorld().ScreenWidth(), tileTextures);
    for (int32_t i = 0; i < 2; ++i)
        backdrops[i] = assets->SelectBackdrop(i);
    mode = kTitle;
    SetState(kStateTitle);
    cursor = 0;
    subState = 0;
}

void BerryGame::Release()
{
    // The game's music ends with it: the room's own music comes back once the game has gone.
    BerrySound::Stop(music);
    BerrySound::Stop(continueMusic);
    music = continueMusic = 0;
    // The stage was built with a ship, enemySets and the assets, so it goes before all of them.
    stage.reset();
    ships.clear();
    for (std::unique_ptr<BerryModel>& backdrop : backdrops)
        backdrop.reset();
    actors.Clear();
    actors.textures.clear();
    background = nullptr;
    enemySets.clear();
    fade.tiles.clear();
    assets.reset();
}

// Changes only the two method pointers; the caller sets subState, whose numbers mean something
// else on each screen. When called from an update method, the new update first runs on the next
// frame, but a Draw before that already shows the new screen. An unlisted number keeps the present
// screen.
void BerryGame::SetState(int32_t n)
{
    switch (n) {
    case kStateTitle:
        update = &BerryGame::UpdateTitle;
        draw = &BerryGame::DrawTitle;
        break;
    case kStateRanking:
        update = &BerryGame::UpdateRanking;
        draw = &BerryGame::DrawRanking;
        break;
    case kStateShipSelect:
        update = &BerryGame::UpdateShipSelect;
        draw = &BerryGame::DrawShipSelect;
        break;
    case kStatePlay:
        update = &BerryGame::UpdatePlay;
        draw = &BerryGame::DrawPlay;
        break;
    case kStateNameEntry:
        update = &BerryGame::UpdateNameEntry;
        draw = &BerryGame::DrawNameEntry;
        break;
    default:
        break;
    }
}

void BerryGame::Update()
{
    if (update != nullptr)
        (this->*update)();
    // Runs after the state's update, so a fade started there takes its first step in the same
    // frame. Start leaves alpha at its last value, and a black fade in following a fade out would
    // otherwise be drawn once at alpha 255, which is fully clear.
    fade.Update();
}

void BerryGame::Draw()
{
    if (draw != nullptr)
        (this->*draw)();
    fade.Draw();
}

void BerryGame::UpdateTitle()
{
    // 0, or 2 and 3 with a fade in, lead to the menu in 4; 5 and 6 fade to the ranking; 8 picks
    // the difficulty, 9 and 10 fade to ship select; 12 waits before leaving.
    switch (subState) {
    case 0:
        BerrySound::Stop(music);
        music = BerrySound::Play(kMusicTitle, 1);
        subState = 4;
        break;
    case 2:
        fade.Start(BerryFade::kBlack, BerryFade::kIn, kFadeFrames);
        subState = 3;
        break;
    case 3:
        if (fade.InDone()) {
            BerrySound::Stop(music);
            music = BerrySound::Play(kMusicTitle, 1);
            subState = 4;
        }
        break;
    case 4:
        // Cursor moves do not restart the count, so the ranking comes even while the player moves
        // about the menu, unless an entry is picked first. Cancelling the difficulty list starts
        // it again from 0.
        if (++counter >= kIdleFrames) {
            subState = 5;
            counter = 0;
            break;
        }
        if (Pressed(kUp)) {
            if (cursor > 0) {
                --cursor;
                BerrySound::Play(kSoundCursor);
            }
        } else if (Pressed(kDown) && cursor < 1) {
            ++cursor;
            BerrySound::Play(kSoundCursor);
        }
        if (Pressed(kShoot)) {
            if (cursor == 0) {
                // cursor is 0 on this branch, so the difficulty list, which uses the same cursor,
                // opens on its first entry.
                subState = 8;
                BerrySound::Play(kSoundConfirm);
            } else {
                subState = 12;
                BerrySound::Play(kSoundBack);
                counter = 0;
            }
        }
        break;
    case 5:
        fade.Start(BerryFade::kBlack, BerryFade::kOut, kFadeFrames);
        subState = 6;
        break;
    case 6:
        if (fade.OutDone()) {
            counter = 0;
            scroll = 0;
            mode = kRanking;
            SetState(kStateRanking);
            subState = 2;
        }
        break;
    case 8: {
        const int32_t last = ranking.SpecialUnlocked() ? BerryStage::kSpecial : BerryStage::kHard;
        if (Pressed(kUp)) {
            if (cursor > 0) {
                --cursor;
                BerrySound::Play(kSoundCursor);
            }
        } else if (Pressed(kDown) && cursor < last) {
            ++cursor;
            BerrySound::Play(kSoundCursor);
        }
        if (Pressed(kShoot)) {
            BerrySound::Play(kSoundConfirm);
            difficulty = cursor;
            subState = 9;
        } else if (Pressed(kCancel)) {
            BerrySound::Play(kSoundBack);
            cursor = 0;
            counter = 0;
            subState = 4;
        }
        break;
    }
    case 9:
        fade.Start(BerryFade::kBlack, BerryFade::kOut, kFadeFrames);
        subState = 10;
        break;
    case 10:
        if (fade.OutDone())
            EnterShipSelect();
        break;
    case 12:
        if (++counter > kLeaveFrames)
            mode = kLeave;
        break;
    default:
        break;
    }
}

void BerryGame::EnterShipSelect()
{
    mode = kShipSelect;
    SetState(kStateShipSelect);
    subState = 2;
    for (size_t i = 0; i < ships.size(); ++i) {
        BerryShip& ship = *ships[i];
        ship.position = kSelectPositions[i];
        ship.rotation = {0.0f, 0.0f, 0.0f};
        ship.SwitchMotion(0, true, kSelectSpeed);
        if (ship.model != nullptr) {
            // Draw may come before the first UpdateShipSelect, so the models are posed here
            // already.
            ship.model->SetPose(ship.position, ship.rotation);
            ship.model->Advance();
        }
    }
    ApplyStageParam(assets.get());
}

void BerryGame::UpdateRanking()
{
    switch (subState) {
    case 2:
        fade.Start(BerryFade::kBlack, BerryFade::kIn, kFadeFrames);
        subState = 3;
        break;
    case 3:
        if (fade.InDone())
            subState = 4;
        break;
    case 4:
        // Scrolls 2 a frame, clamped to the end, then holds for 21 frames: counter came in as 0
        // from the title and must pass 20.
        if (scroll < kRankingScrollEnd)
            scroll = std::min(scroll + 2, kRankingScrollEnd);
        else if (++counter > 20)
            subState = 5;
        if (Pressed(kShoot))
            subState = 5;
        break;
    case 5:
        fade.Start(BerryFade::kBlack, BerryFade::kOut, kFadeFrames);
        subState = 6;
        break;
    case 6:
        if (fade.OutDone()) {
            mode = kTitle;
            SetState(kStateTitle);
            subState = 2;
            counter = 0;
        }
        break;
    default:
        break;
    }
}

void BerryGame::UpdateShipSelect()
{
    BerryWorld& world = GetBerryWorld();
    if ((cameraFlags & 1) != 0 && (cameraFlags & 2) == 0)
        world.SetCamera(cameraEye, cameraTarget, cameraUp);
    for (size_t i = 0; i < ships.size(); ++i) {
        BerryShip& ship = *ships[i];
        if (ship.model != nullptr) {
            ship.model->SetPose(ship.position, ship.rotation);
            ship.model->Advance();
            ship.model->SetColor(int32_t(i) == selected ? kChosenTint : kOtherTint);
        }
        ++ship.frame;
    }
    for (std::unique_ptr<BerryModel>& backdrop : backdrops)
        if (backdrop != nullptr)
            backdrop->Advance();

    const int32_t shipCount = int32_t(ships.size());
    // The steps run 2, 3, 4, 7, 5, 6: fade in, choice, the chosen ship's motion, tile wipe, start
    // of play.
    switch (subState) {
    case 2:
        BerrySound::Stop(music);
        music = BerrySound::Play(kMusicSelect, 1);
        fade.Start(BerryFade::kBlack, BerryFade::kIn, kFadeFrames);
        subState = 3;
        break;
    case 3:
        if (fade.InDone())
            subState = 4;
        break;
    case 4:
        // With no ships, the wrap to the left would set selected to -1 and a choice would index an
        // empty list.
        if (shipCount == 0)
            break;
        if (Pressed(kLeft)) {
            selected = selected > 0 ? selected - 1 : shipCount - 1;
            BerrySound::Play(kSoundShipMove);
        } else if (Pressed(kRight)) {
            selected = selected + 1 < shipCount ? selected + 1 : 0;
            BerrySound::Play(kSoundShipMove);
        } else if (Pressed(kShoot)) {
            counter = 0;
            ships[size_t(selected)]->SwitchMotion(kChosenMotion, false, kSelectSpeed);
            BerrySound::Play(kSoundShipChosen);
            subState = 7;
        }
        break;
    case 7:
        // counter was cleared at the choice, so the voice comes on the 16th update of this step,
        // and the 20th moves on.
        if (counter == kVoiceFrame)
            BerrySound::Play(kShipVoices[selected]);
        if (++counter > kChosenFrames) {
            subState = 5;
            counter = 0;
        }
        break;
    case 5:
        fade.Start(BerryFade::kTiles, BerryFade::kOut, kTileWipeFrames);
        subState = 6;
        break;
    case 6:
        if (fade.OutDone() && stage == nullptr)
            StartPlay();
        break;
    default:
        break;
    }
}

// The schedule is parsed before the stage is built from it, and the ship joins once the stage has
// its textures. The tiles of the finished wipe still cover the screen meanwhile. musicSwitch goes
// back to 0 so that the boss music can come in again in a later game.
void BerryGame::StartPlay()
{
    enemySets.clear();
    if (assets != nullptr) {
        const std::string_view text = assets->EnemySetsText();
        enemySets = ParseBerryEnemySets(text.data(), uint32_t(text.size()));
    }
    BerryShip& ship = *ships[size_t(selected)];
    stage = std::make_unique<BerryStage>(enemySets, ship, difficulty, assets.get());
    stage->actors.textures = actors.textures;
    ship.StartPlay(*stage);
    ApplyStageParam(assets.get());
    cameraEye = {0.0f, 1400.0f, 100.0f};
    cameraTarget = {0.0f, 0.0f, 0.0f};
    cameraUp = {0.0f, 1.0f, 0.0f};
    GetBerryWorld().SetCamera(cameraEye, cameraTarget, cameraUp);
    mode = kPlay;
    SetState(kStatePlay);
    subState = 1;
    counter = 0;
    BerrySound::Stop(music);
    music = BerrySound::Play(kMusicPlay, 1);
    musicSwitch = 0;
    score = 0;
}

// The stage is updated on every frame, even behind the tiles and during the closing fade; the
// sub-states only time the cover, copy the ship's score and wait for its end. The score is copied
// in step 4 alone, so it stays fixed once the ending begins.
void BerryGame::UpdatePlay()
{
    if (stage == nullptr)
        return;
    stage->Update();
    BerryShip& ship = *ships[size_t(selected)];
    // The countdown silences the music and hands its handle to the ship: the switch waits until play goes on,
    // so the boss music never sounds over the continue music and the ship never keeps a dead handle.
    const bool shipDown = ship.state == BerryShip::kCountdown || ship.state == BerryShip::kGameOver ||
                          ship.state == BerryShip::kGameOverDone;
    if (stage->bossMarker != 0 && !shipDown) {
        // 0 asks the play music to fade, 1 waits until its handle is dead, 2 means the boss music
        // has started. The wait keeps the two tracks from sounding together, and 2 stops a restart
        // on later frames.
        if (musicSwitch == 0) {
            BerrySound::Stop(music, kBossMusicFade);
            musicSwitch = 1;
        } else if (musicSwitch == 1 && !BerrySound::Alive(music)) {
            music = BerrySound::Play(kMusicBoss, 1);
            musicSwitch = 2;
        }
    }
    switch (subState) {
    case 1:
        // The tiles left shown by the ship select wipe hide the first 30 updates of play; the wipe
        // in then turns those same tiles away.
        if (++counter >= kPlayCoverFrames) {
            subState = 2;
            counter = 0;
        }
        break;
    case 2:
        fade.Start(BerryFade::kTiles, BerryFade::kIn, kTileWipeFrames);
        subState = 3;
        break;
    case 3:
        if (fade.InDone())
            subState = 4;
        break;
    case 4:
        score = ship.score;
        highScore = std::max(highScore, score);
        if (ship.state == BerryShip::kGameOverDone) {
            subState = 5;
        } else if (ship.state == BerryShip::kCleared) {
            subState = 5;
            // Clearing kHard with one life fewer than at the start, or after a continue, does not
            // unlock the extra difficulty.
            if (difficulty == BerryStage::kHard && ship.lives == BerryShip::kStartLives && ship.continuesUsed == 0)
                ranking.specialUnlocked = 1;
            if (!EventBits::Check(kEventFirstClear))
                EventBits::Set(kEventFirstClear);
        }
        break;
    case 5:
        fade.Start(BerryFade::kBlack, BerryFade::kOut, kFadeFrames);
        subState = 6;
        break;
    case 6:
        if (fade.OutDone())
            EndPlay();
        break;
    default:
        break;
    }
}

// Runs behind the finished fade out. The ships outlive the stage they were tied to, so their stage
// pointers are cleared in this same call and they go back to idle for the next choice.
void BerryGame::EndPlay()
{
    stage.reset();
    GetBerryWorld().SetPerspective(savedPerspective);
    BerrySound::Stop(music);
    BerrySound::Stop(continueMusic);
    rank = ranking.FindRank(score);
    if (rank < 0) {
        // cursor still holds the chosen difficulty, and on the title menu a value other than 0
        // means leaving.
        cursor = 0;
        mode = kTitle;
        SetState(kStateTitle);
    } else {
        mode = kNameEntry;
        SetState(kStateNameEntry);
    }
    subState = 2;
    for (std::unique_ptr<BerryShip>& each : ships) {
        each->state = BerryShip::kIdle;
        each->stage = nullptr;
    }
}

// Keeps keyColumn at 0 whenever keyRow is kEndRow: that row can be entered only from column 0, and
// left or right only sound there. From row 0, up wraps to kEndRow in column 0 and to the row
// before it in the other columns.
void BerryGame::MoveKeyCursor()
{
    if (Pressed(kUp)) {
        if (--keyRow < 0)
            keyRow = keyColumn == 0 ? kEndRow : kEndRow - 1;
    } else if (Pressed(kDown)) {
        if (++keyRow > (keyColumn == 0 ? kEndRow : kEndRow - 1))
            keyRow = 0;
    } else if (Pressed(kRight)) {
        if (keyRow != kEndRow)
            keyColumn = keyColumn + 1 < kKeyColumns ? keyColumn + 1 : 0;
    } else if (Pressed(kLeft)) {
        if (keyRow != kEndRow)
            keyColumn = keyColumn > 0 ? keyColumn - 1 : kKeyColumns - 1;
    } else {
        return;
    }
    BerrySound::Play(kSoundKeyMove);
}

void BerryGame::UpdateNameEntry()
{
    switch (subState) {
    case 2:
        keyColumn = 0;
        keyRow = 0;
        std::fill(std::begin(name), std::end(name), '\0');
        letters = 0;
        fade.Start(BerryFade::kBlack, BerryFade::kIn, kFadeFrames);
        subState = 3;
        break;
    case 3:
        if (fade.InDone()) {
            BerrySound::Stop(music);
            music = BerrySound::Play(kMusicNameEntry, 1);
            subState = 4;
        }
        break;
    case 4:
        MoveKeyCursor();
        if (Pressed(kShoot)) {
            if (keyRow == kEndRow) {
                // Confirming with no letters enters a default name; the fourth character copied is
                // the ending zero.
                if (letters == 0)
                    std::copy_n("KEL", 4, name);
                CommitName();
            } else {
                BerrySound::Play(kSoundKeyLetter);
                // letters is at most 2 here, as the third letter leads to step 8, so name[3] keeps
                // its zero.
                name[letters++] = kKeyboard[keyRow * kKeyColumns + keyColumn];
                if (letters == 3) {
                    // The cursor jumps to the end key, in column 0 as MoveKeyCursor expects; step
                    // 8 reads only shoot and cancel.
                    keyRow = kEndRow;
                    keyColumn = 0;
                    subState = 8;
                }
            }
        } else if (Pressed(kCancel)) {
            letters = std::max(letters - 1, 0);
            name[letters] = '\0';
            BerrySound::Play(kSoundKeyErase);
        }
        break;
    case 8:
        if (Pressed(kShoot)) {
            // The ending zero is compared as well. Shorter names do not pass through here, as they
            // are committed from step 4.
            if (std::equal(name, name + 4, "SEX"))
                std::copy_n("BOY", 4, name);
            else if (std::equal(name, name + 4, "AAA"))
                std::copy_n("KEL", 4, name);
            CommitName();
        } else if (Pressed(kCancel)) {
            letters = 2;
            // Puts the cursor back on the key of the letter being erased, so it has to look up
            // name[2] before that is cleared. Row and column come from the index by reversing the
            // sum used in step 4.
            const char* key = std::find(kKeyboard, kKeyboard + 40, name[2]);
            const int32_t index = int32_t(key - kKeyboard);
            keyRow = index / kKeyColumns;
            keyColumn = index % kKeyColumns;
            name[2] = '\0';
            subState = 4;
        }
        break;
    case 5:
        fade.Start(BerryFade::kBlack, BerryFade::kOut, kNameEntryFadeOut);
        subState = 6;
        break;
    case 6:
        if (fade.OutDone()) {
            mode = kTitle;
            SetState(kStateTitle);
            cursor = 0;
            counter = 0;
            subState = 2;
        }
        break;
    default:
        break;
    }
}

// Inserts at the rank EndPlay found, which is 0 or more whenever name entry is reached; the
// ranking must not change in between.
void BerryGame::CommitName()
{
    ranking.Insert(rank, selected, score, name);
    BerrySound::Play(kSoundNameDone);
    subState = 5;
}
