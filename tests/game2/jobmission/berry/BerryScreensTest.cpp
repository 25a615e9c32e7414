// The shooting mini-game's screen flow: the title's idle into the attract ranking and back, the difficulty
// menu with and without the fourth entry, leaving, the ship select's wrap and choice into play, the end of
// play into the name entry or the title with the SPECIAL unlock and the first-clear bit, and the fades.
#include <algorithm>
#include <string>
#include <vector>

#include "BerryGameFixture.h"
#include "game2/system/flow/GameProgress.h"

namespace {

TEST_F(BerryScreens, TheTitleIdlesIntoTheRankingWhichScrollsItsWholeLengthThenReturns)
{
    ASSERT_TRUE(At(BerryGame::kTitle, 0));
    Frame();
    EXPECT_EQ(Played(BerryGame::kMusicTitle), 1);
    // Moving the cursor does not restart the idle count.
    Frame({BerryGame::kDown});
    Frame({BerryGame::kUp});
    // The two cursor frames have already used two of the idle count. Had a move restarted it, more
    // frames than this would remain.
    EXPECT_EQ(FramesUntil([&] { return game->subState == 5; }), BerryGame::kIdleFrames - 2);
    ASSERT_GE(FramesUntil([&] { return At(BerryGame::kRanking, 4); }), 0);
    EXPECT_EQ(game->scroll, 0);
    const int scrolling = FramesUntil([&] { return game->subState == 5; });
    // The scroll moves 2 a frame: 1140 / 2 = 570 frames, and 21 more make 591.
    EXPECT_EQ(scrolling, BerryGame::kRankingScrollEnd / 2 + 21) << "the scroll to 1140, then 21 frames";
    EXPECT_EQ(game->scroll, BerryGame::kRankingScrollEnd);
    EXPECT_GE(FramesUntil([&] { return At(BerryGame::kTitle, 4); }), 0);
    EXPECT_EQ(Played(BerryGame::kMusicTitle), 2) << "the title music starts again after the fade in";

    // The shoot button skips the scroll.
    ASSERT_GE(FramesUntil([&] { return At(BerryGame::kRanking, 4); }), 0);
    Frame();
    Frame({BerryGame::kShoot});
    EXPECT_EQ(game->subState, 5);
    // Two frames at 2 each scroll by 4 at most, so it was the button and not the end of the list
    // that closed the screen.
    EXPECT_LT(game->scroll, 10);
}

TEST_F(BerryScreens, TheDifficultyMenuOffersSpecialOnlyOnceUnlockedAndCancelGoesBackToStart)
{
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        // The title's menu is set up by hand for each pass, with the cursor on the first entry, so
        // both passes differ only in the unlock flag.
        game->ranking.specialUnlocked = unlocked ? 1 : 0;
        game->mode = BerryGame::kTitle;
        game->subState = 4;
        game->cursor = 0;
        Frame({BerryGame::kShoot});
        ASSERT_EQ(game->subState, 8);
        // Five presses are more than either menu has entries, which shows that the cursor stops at
        // the last one instead of wrapping to the top.
        for (int i = 0; i < 5; ++i)
            Frame({BerryGame::kDown});
        EXPECT_EQ(game->cursor, unlocked ? 3 : 2);
        // The moves above did play the cursor sound, so the log is emptied before the press that
        // must stay silent.
        slots.calls.clear();
        Frame({BerryGame::kDown});
        EXPECT_EQ(Played(BerryGame::kSoundCursor), 0) << "no sound when the cursor stays";
        Frame({BerryGame::kCancel});
        EXPECT_EQ(game->subState, 4);
        EXPECT_EQ(game->cursor, 0) << "back on \"START\"";
        EXPECT_EQ(Played(BerryGame::kSoundBack), 1);
    }
    // The loop ended back on the title's menu with the cursor at 0, so this shoot opens the
    // difficulty menu again and one press down selects difficulty 1.
    Frame({BerryGame::kShoot});
    Frame({BerryGame::kDown});
    Frame({BerryGame::kShoot, BerryGame::kCancel});
    EXPECT_EQ(game->subState, 9) << "shoot wins over cancel";
    EXPECT_EQ(game->difficulty, 1);
}

TEST_F(BerryScreens, ExitWaitsThirtyOneFramesThenAsksToLeave)
{
    ASSERT_GE(FramesUntil([&] { return At(BerryGame::kTitle, 4); }), 0);
    Frame({BerryGame::kDown});
    Frame({BerryGame::kShoot});
    ASSERT_EQ(game->subState, 12);
    EXPECT_EQ(Played(BerryGame::kSoundBack), 1);
    // FramesUntil tests its condition before each frame, so the 31 do not include the frame that
    // took the press.
    EXPECT_EQ(FramesUntil([&] { return game->mode == BerryGame::kLeave; }), 31);
}

TEST_F(BerryScreens, TheShipSelectWrapsBothWaysAndTheChosenShipFliesOnTheChosenDifficulty)
{
    ToShipSelect(BerryStage::kHard);
    EXPECT_EQ(game->selected, 2);
    EXPECT_EQ(Played(BerryGame::kMusicSelect), 1);
    // From ship 2 the third left wraps 0 to 4 and the first right wraps 4 to 0. The run ends on
    // ship 4, which the colour, voice and stage checks below rely on.
    const struct {
        int32_t button;
        int32_t selected;
    } moves[] = {{BerryGame::kLeft, 1}, {BerryGame::kLeft, 0}, {BerryGame::kLeft, 4}, {BerryGame::kRight, 0},
                 {BerryGame::kRight, 1}, {BerryGame::kRight, 2}, {BerryGame::kRight, 3}, {BerryGame::kRight, 4}};
    for (const auto& m : moves) {
        Frame({m.button});
        EXPECT_EQ(game->selected, m.selected);
    }
    EXPECT_EQ(Played(BerryGame::kSoundShipMove), 8);
    Frame();
    EXPECT_EQ(assets->shipModels[4]->colour, 0xFFFFFFFFu);
    // An unselected ship is dimmed, not hidden: 0x4C is 76 of 255, about 30 percent, while the
    // last byte stays full.
    EXPECT_EQ(assets->shipModels[0]->colour, 0x4C4C4CFFu);
    // Earlier frames have already raised these counters, so they are noted here and only the
    // change over one frame is compared.
    const int flushes = world.listFlushes, lights = assets->selectBackdrops[0]->lightUses;
    const int shipDraws = assets->shipModels[2]->draws;
    Frame();
    EXPECT_EQ(world.listFlushes, flushes + 1) << "the models' later meshes once a frame";
    EXPECT_EQ(assets->selectBackdrops[0]->lightUses, lights + 1) << "the first backdrop lights the scene";
    // A plain zero and not a difference: the second backdrop has not lit the scene on any frame so
    // far.
    EXPECT_EQ(assets->selectBackdrops[1]->lightUses, 0);
    // Ship 2 is not the selected one here, yet it is still drawn, and only once.
    EXPECT_EQ(assets->shipModels[2]->draws, shipDraws + 1);

    // The choice passes through sub-state 7, where the chosen model plays motion 1 once without
    // looping, and then sub-state 5 before play begins.
    Frame({BerryGame::kShoot});
    ASSERT_EQ(game->subState, 7);
    ASSERT_FALSE(assets->shipModels[4]->played.empty());
    EXPECT_EQ(assets->shipModels[4]->played.back().motion, 1);
    EXPECT_FALSE(assets->shipModels[4]->played.back().loop);
    ASSERT_GE(FramesUntil([&] { return game->subState == 5; }), 0);
    EXPECT_EQ(Played(2450), 1) << "the fifth ship's voice";
    ASSERT_GE(FramesUntil([&] { return game->mode == BerryGame::kPlay; }), 0);
    ASSERT_NE(game->stage, nullptr);
    EXPECT_EQ(game->stage->difficulty, BerryStage::kHard);
    // Comparing addresses proves that the stage flies the game's own ship object and not a copy,
    // so changes made during play show in game->ships.
    EXPECT_EQ(&game->stage->ship, game->ships[4].get());
    EXPECT_EQ(game->stage->records.size(), 1u) << "the schedule text parsed";
    EXPECT_EQ(game->ships[4]->lives, BerryShip::kStartLives);
    EXPECT_EQ(Played(BerryGame::kMusicPlay), 1);
    EXPECT_EQ(world.eye.y, 1400.0f);
}

TEST_F(BerryScreens, TheEndOfPlayUnlocksSpecialOnlyForAPerfectHardClearAndRanksTheScore)
{
    // The first row meets every condition for the unlock: HARD, cleared, three lives, no continue.
    // Each later row breaks one of them: a continue, a lost life, NORMAL, a game over. The
    // first-clear bit asks only for a clear. The scores straddle the default 5100: 5101 opens the
    // name entry, while an equal 5100 returns to the title.
    const struct {
        int32_t difficulty;
        int32_t state;
        int32_t lives;
        int32_t continues;
        int32_t score;
        bool unlocked;
        bool cleared;
        int32_t mode;
    } cases[] = {
        {BerryStage::kHard, BerryShip::kCleared, 3, 0, 5101, true, true, BerryGame::kNameEntry},
        {BerryStage::kHard, BerryShip::kCleared, 3, 1, 9000, false, true, BerryGame::kNameEntry},
        {BerryStage::kHard, BerryShip::kCleared, 2, 0, 5100, false, true, BerryGame::kTitle},
        {BerryStage::kNormal, BerryShip::kCleared, 3, 0, 100, false, true, BerryGame::kTitle},
        {BerryStage::kHard, BerryShip::kGameOverDone, 3, 0, 6000, false, false, BerryGame::kNameEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // The bit and the unlock flag outlive a case, so without this reset the first row's unlock
        // would still be set when the second expects none.
        EventBits::Clear(BerryGame::kEventFirstClear);
        game->ranking.InitDefaults();
        // The case before may have ended in the name entry. ToPlay counts its presses from the
        // title's first entry, so mode, sub-state and cursor are all put back.
        game->mode = BerryGame::kTitle;
        game->SetState(1);
        game->subState = 4;
        game->counter = 0;
        game->cursor = 0;
        // Without this the 9000 of the second case would remain the high score for those after it.
        game->highScore = 5100;
        ToPlay(c.difficulty);
        BerryShip& ship = *game->ships[size_t(game->selected)];
        ship.score = c.score;
        ship.lives = c.lives;
        ship.continuesUsed = c.continues;
        // Setting the state by hand stands for a finished stage; the next frame is what carries
        // the ship's score over to the game.
        ship.state = c.state;
        Frame();
        EXPECT_EQ(game->score, c.score);
        // A lower score leaves the old high score alone: 100 keeps 5100, while 6000 replaces it.
        EXPECT_EQ(game->highScore, std::max(c.score, 5100));
        ASSERT_GE(FramesUntil([&] { return game->mode != BerryGame::kPlay; }), 0);
        EXPECT_EQ(game->ranking.SpecialUnlocked(), c.unlocked);
        EXPECT_EQ(EventBits::Check(BerryGame::kEventFirstClear), c.cleared);
        EXPECT_EQ(game->mode, c.mode);
        EXPECT_EQ(game->subState, 2);
        EXPECT_EQ(game->stage, nullptr);
        // The ship belongs to the game and not to the stage, so this reference stays valid after
        // the stage is gone.
        EXPECT_EQ(ship.state, BerryShip::kIdle);
        EXPECT_EQ(world.perspective.fieldOfView, 60.0f) << "the saved perspective is back";
    }
}

TEST_F(BerryScreens, TheBossMarkerFadesTheMusicOutBeforeTheBossMusicStarts)
{
    ToPlay(BerryStage::kNormal);
    // The fixture's Frame ends every sound after each update, so the music from entering play is
    // already over. The test starts its own and calls UpdatePlay directly, which keeps the handle
    // alive until the test ends it.
    game->music = slots.Play(BerryGame::kMusicPlay, 1);
    game->stage->bossMarker = 1;
    game->UpdatePlay();
    EXPECT_EQ(game->musicSwitch, 1);
    // The stop is looked up with its handle and fade time, so stopping another sound or cutting
    // the music off at once would not match.
    EXPECT_NE(std::find(slots.calls.begin(), slots.calls.end(), "stop " + std::to_string(game->music) + " fade 18000"),
              slots.calls.end());
    // While the faded music's handle stays valid the switch waits.
    game->music = slots.Play(BerryGame::kMusicPlay, 1);
    game->UpdatePlay();
    EXPECT_EQ(game->musicSwitch, 1) << "the music is still fading";
    EXPECT_EQ(Played(BerryGame::kMusicBoss), 0);
    // Ending the sound makes its handle invalid, and that is what the switch waits for: the next
    // update moves it from 1 to 2 and starts the boss music.
    slots.EndSound(game->music);
    game->UpdatePlay();
    EXPECT_EQ(game->musicSwitch, 2);
    EXPECT_EQ(Played(BerryGame::kMusicBoss), 1);
}

TEST_F(BerryScreens, TheBossMusicWaitsWhileTheShipCountsDownOrIsOverAndStartsOnceItContinues)
{
    ToPlay(BerryStage::kNormal);
    BerryShip& ship = *game->ships[size_t(game->selected)];
    const BerryShip::State downs[] = {BerryShip::kGameOver, BerryShip::kCountdown};
    for (const BerryShip::State down : downs) {
        SCOPED_TRACE(int(down));
        // The first pass leaves the ship in its game over state and the switch at 1; both are put
        // back so that the marker starts a new fade.
        ship.state = BerryShip::kControl;
        game->musicSwitch = 0;
        // The log runs on through both passes, so the boss music is counted as a change from here.
        const int bossBefore = Played(BerryGame::kMusicBoss);
        game->music = slots.Play(BerryGame::kMusicPlay, 1);
        game->stage->bossMarker = 1;
        game->UpdatePlay();
        ASSERT_EQ(game->musicSwitch, 1);
        // The ship falls for good while the old music fades; the fade then ends.
        ship.state = down;
        ship.counter = 1;
        // With the ship in control this would start the boss music at the next update, so only the
        // ship's state can be holding it back.
        slots.EndSound(game->music);
        game->UpdatePlay();
        EXPECT_EQ(Played(BerryGame::kMusicBoss), bossBefore) << "no boss music over the continue music";
        EXPECT_EQ(game->musicSwitch, 1);
        // A finished game has no way back into play, so only the countdown goes on to the part
        // where the ship continues.
        if (down != BerryShip::kCountdown)
            continue;
        ship.state = BerryShip::kControl;
        game->UpdatePlay();
        EXPECT_EQ(Played(BerryGame::kMusicBoss), bossBefore + 1) << "play goes on: the switch ends";
        EXPECT_EQ(game->musicSwitch, 2);
    }
}

TEST_F(BerryScreens, TheTitlesCursorFollowsTheLanguageAndTheMenuAndTheRankingShowsTheLinesInView)
{
    // Rows are 30 apart, and the first row's height depends on the menu's length. Three
    // difficulties start at 330, so cursor 2 lies at 330 + 60 = 390. With SPECIAL the list starts
    // at 300, so cursor 3 also lies at 300 + 90 = 390. The distance left of the centre, 320,
    // changes with language and menu: language 3 takes 55 on the title but 40 on the difficulties.
    const struct {
        int32_t language;
        int32_t subState;
        bool special;
        int32_t cursor;
        float x, y;
    } cursors[] = {
        {1, 4, false, 1, 320.0f - 40.0f, 360.0f}, {3, 4, false, 0, 320.0f - 55.0f, 330.0f},
        {4, 4, false, 1, 320.0f - 50.0f, 360.0f}, {3, 8, false, 2, 320.0f - 40.0f, 390.0f},
        {1, 8, true, 3, 320.0f - 60.0f, 390.0f},
    };
    for (const auto& c : cursors) {
        // The trace packs both values into one number: 308 is language 3 in sub-state 8.
        SCOPED_TRACE(c.language * 100 + c.subState);
        world.language = c.language;
        game->ranking.specialUnlocked = c.special ? 1 : 0;
        game->subState = c.subState;
        game->cursor = c.cursor;
        world.texts.clear();
        // Drawing without an update keeps the sub-state and cursor exactly as the row set them.
        game->DrawTitle();
        int arrows = 0;
        for (const FakeBerryWorld::Text& t : world.texts) {
            if (t.text != "~100")
                continue;
            ++arrows;
            EXPECT_EQ(t.x, c.x);
            EXPECT_EQ(t.y, c.y);
        }
        // With no arrow drawn, the position checks in the loop would never run and the case would
        // pass unnoticed; the count prevents that.
        EXPECT_EQ(arrows, 1);
    }

    world.language = 1;
    // Inserting at place 3 leaves three defaults above the new line and six below it, so the
    // number of "TQD" texts tells which lines were drawn.
    game->ranking.Insert(3, 4, 5200, "NEW");
    game->scroll = 0;
    world.texts.clear();
    game->DrawRanking();
    const std::vector<std::string> shown = world.WhiteTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "RANKING"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "NEW"), shown.end()) << "the fourth line at y 540";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "4"), shown.end()) << "ranks past the third show their number";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "0000005200"), shown.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "TQD"), 3) << "the fifth line lies below the screen";
    game->scroll = 1140;
    world.texts.clear();
    game->DrawRanking();
    const std::vector<std::string> scrolled = world.WhiteTexts();
    EXPECT_EQ(std::find(scrolled.begin(), scrolled.end(), "RANKING"), scrolled.end());
    // The new fourth line has scrolled away with the heading, so the four lines still in view are
    // all defaults.
    EXPECT_EQ(std::count(scrolled.begin(), scrolled.end(), "TQD"), 4) << "lines 7 to 10";
}

TEST_F(BerryScreens, TheCountdownSilencesTheMusicKeepingItsVolumeWholeAndSpecialGoesStraightToGameOver)
{
    ToPlay(BerryStage::kNormal);
    BerryShip& ship = *game->ships[size_t(game->selected)];
    // The music from entering play was ended by the fixture, so the countdown is given a live
    // handle to silence.
    game->music = slots.Play(BerryGame::kMusicPlay, 1);
    slots.SetVolume(game->music, 0, 0.75f);
    ship.state = BerryShip::kCountdown;
    ship.counter = 0;
    world.texts.clear();
    game->DrawPlay();
    // 0.75 is saved as 0 and not 1: the fraction is dropped, not rounded.
    EXPECT_EQ(ship.savedVolume, 0) << "a fading volume comes back as a whole number";
    EXPECT_EQ(ship.musicHandle, game->music);
    // The music is turned down and not stopped, so its handle, kept in the ship, still names a
    // playing sound.
    EXPECT_EQ(slots.SlotVolume(game->music), 0.0f);
    EXPECT_EQ(Played(BerryGame::kMusicContinue), 1);
    EXPECT_NE(ship.continueMusicHandle, 0u);
    const std::vector<std::string> first = world.WhiteTexts();
    EXPECT_NE(std::find(first.begin(), first.end(), "CONTINUE?"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "10"), first.end());

    // One number lasts 60 counts: counter 0 shows "10" and counter 60 shows "9". The log is not
    // emptied between the two draws, so the totals below also show that the continue music was not
    // started a second time.
    ship.counter = 60;
    world.texts.clear();
    game->DrawPlay();
    EXPECT_EQ(Played(BerryGame::kSoundCountdown), 1);
    EXPECT_EQ(Played(BerryGame::kMusicContinue), 1);
    const std::vector<std::string> second = world.WhiteTexts();
    EXPECT_NE(std::find(second.begin(), second.end(), "9"), second.end());

    // On SPECIAL the last fall leads to the game over at once.
    BerryStage& stage = *game->stage;
    // The difficulty is changed on the running stage, which saves unlocking SPECIAL and going
    // through the menus again.
    stage.difficulty = BerryStage::kSpecial;
    // With no lives left this hit is the last one, so the end of the fall has to choose between
    // the countdown and the game over.
    ship.lives = 0;
    ship.Hit();
    ASSERT_EQ(ship.state, BerryShip::kFalling);
    // The limit keeps a fall that never ends from hanging the test; the state check after the loop
    // would fail instead.
    for (int i = 0; i < 300 && ship.state == BerryShip::kFalling; ++i)
        Frame();
    EXPECT_EQ(ship.state, BerryShip::kGameOver);
    // Frame draws as well, so the texts of the fall are dropped and only this draw is searched.
    world.texts.clear();
    game->DrawPlay();
    const std::vector<std::string> over = world.WhiteTexts();
    EXPECT_NE(std::find(over.begin(), over.end(), "GAME OVER"), over.end());
    EXPECT_EQ(std::find(over.begin(), over.end(), "CONTINUE?"), over.end());
}

TEST_F(BerryScreens, TheBlackFadeReachesFullAlphaAfterItsDurationAndTheTileWipeCoversThenReveals)
{
    // Durations 1 and 2 take the largest alpha steps, where passing 255 is most likely; that is
    // why alpha is checked after every update and not only at the end.
    for (const int32_t duration : {1, 2, 60, 180}) {
        SCOPED_TRACE(duration);
        BerryFade fade;
        fade.Start(BerryFade::kBlack, BerryFade::kOut, duration);
        int updates = 0;
        while (!fade.OutDone() && updates < 1000) {
            fade.Update();
            ++updates;
            EXPECT_LE(fade.alpha, 255);
        }
        // The fade counts as done one update after its duration: a duration of 60 takes 61.
        EXPECT_EQ(updates, duration + 1);
        EXPECT_EQ(fade.alpha, 255);
    }
    BerryFade wipe;
    wipe.BuildTiles(640.0f, {nullptr});
    EXPECT_EQ(wipe.columns, 7);
    wipe.Start(BerryFade::kTiles, BerryFade::kOut, 30);
    int updates = 0;
    for (; !wipe.OutDone() && updates < 1000; ++updates)
        wipe.Update();
    // The last column starts on the seventh update and needs 15 turns of 6 degrees.
    EXPECT_EQ(updates, 6 + 15);
    wipe.Start(BerryFade::kTiles, BerryFade::kIn, 30);
    updates = 0;
    for (; !wipe.InDone() && updates < 1000; ++updates)
        wipe.Update();
    // Revealing takes each tile 30 updates, twice as long as covering, so the last column runs
    // from update 7 to update 36.
    EXPECT_EQ(updates, 6 + 30);
    for (const BerryFade::Tile& tile : wipe.tiles)
        EXPECT_EQ(tile.state, BerryFade::kDone);
}

} // namespace
