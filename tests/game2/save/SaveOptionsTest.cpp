/*
 * Checks how options travel between the engine settings and the save data in both directions.
 * OptionsToSettings refreshes the record from the game and sets the settings from it, while
 * OptionsFromSettings writes the settings into the slot under the cursor and into the game's own
 * words. Volumes are stored as integers with 128 as full, so both conversions are tested at and
 * beyond their limits. Posted saves are noticed by the loop's write offset, which works because
 * nothing drains the loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/CommandLoop.h"
#include "engine/app/Settings.h"
#include "game2/save/QeSave.h"
#include "support/game2/FakeSaveGame.h"
#include "support/game2/FakeSaveSounds.h"

namespace {

// The options sync between the engine settings and the slots, with the save system's image and a
// settings object whose saves queue on a loop that nobody runs.
class SaveOptionsTest : public testing::Test {
protected:
    // The settings get the loop before a test can trigger a save, so the write is posted there.
    void SetUp() override
    {
        settings.SetSaveLoop(loop.Get());
        InstallSavePorts(&game, &sounds, nullptr);
        save.SetGameRecord(record.data());
    }
    void TearDown() override { InstallSavePorts(nullptr, nullptr, nullptr); }

    RefPtr<CommandLoop> loop{new CommandLoop(64 * 1024, true, 0)};
    Settings settings;
    FakeSaveGame game;
    FakeSaveSounds sounds;
    QeSave save;
    std::vector<uint8_t> record = std::vector<uint8_t>(kSaveSlotSize);
};

TEST_F(SaveOptionsTest, SavedRecordSetsTheSettingsAndQueuesOneWrite)
{
    // The options go into the game's copy and not into the fixture's record, so they reach the
    // settings only if the capture really happens.
    std::vector<uint8_t>& live = game.captured;
    StoreSaveWord(live.data() + kSlotSoundVolumeOffset, 64);
    StoreSaveWord(live.data() + kSlotMusicVolumeOffset, 32);
    StoreSaveWord(live.data() + kSlotInvertYOffset, 1);
    StoreSaveWord(live.data() + kSlotInvertXOffset, 0);
    StoreSaveWord(live.data() + kSlotSubtitlesOffset, 0);
    live[kSlotVibrationOffset] = 0;
    live[kSlotMiniMapOffset] = 1;
    // Starts opposite to the stored 0, so the later false shows that the setting was written.
    settings.SetInvertX(true);

    // Read after the preparation above, so just the sync itself can move it.
    const uint32_t before = loop->WriteOffset();
    save.OptionsToSettings();
    EXPECT_EQ(game.captures, 1) << "the record is refreshed from the game first";
    // 64 / 128 and 32 / 128 are exact in binary, so plain equality is enough.
    EXPECT_EQ(settings.SoundVolume(), 0.5f);
    EXPECT_EQ(settings.MusicVolume(), 0.25f);
    EXPECT_TRUE(settings.InvertY());
    EXPECT_FALSE(settings.InvertX());
    EXPECT_FALSE(settings.EngSubtitles());
    EXPECT_FALSE(settings.Vibration());
    EXPECT_TRUE(settings.MiniMap());
    EXPECT_TRUE(settings.IsSavePending());
    const uint32_t afterFirst = loop->WriteOffset();
    EXPECT_NE(afterFirst, before);

    save.OptionsToSettings();
    EXPECT_EQ(loop->WriteOffset(), afterFirst) << "a second save while the first is pending posts nothing";
}

TEST_F(SaveOptionsTest, AHostileSlotsVolumeWordsLoadWithinTheSettingsRange)
{
    struct Case {
        uint32_t word;
        float volume;
    };
    // The word is taken as signed, divided by 128 and limited to 0 through 1: 96 gives 0.75, 200
    // would give 1.5625 and becomes 1, and 0xFFFFFFFF is -1 and becomes 0.
    for (const Case& c : {Case{96, 0.75f}, Case{200, 1.0f}, Case{0x7FFFFFFFu, 1.0f}, Case{0xFFFFFFFFu, 0.0f},
                          Case{0x80000000u, 0.0f}}) {
        StoreSaveWord(game.captured.data() + kSlotSoundVolumeOffset, c.word);
        StoreSaveWord(game.captured.data() + kSlotMusicVolumeOffset, c.word);
        save.OptionsToSettings();
        EXPECT_EQ(settings.SoundVolume(), c.volume) << c.word;
        EXPECT_EQ(settings.MusicVolume(), c.volume) << c.word;
    }
}

TEST_F(SaveOptionsTest, LoadedSlotTakesTheSettingsAndTheGameFollows)
{
    struct Case {
        float volume;
        int32_t stored;
    };
    // A hostile slot's word loads as a volume far past 1; written back it stays a defined word.
    for (const Case& c : {Case{0.5f, 64}, Case{0.999f, 127}, Case{1.0f, 128}, Case{0.0f, 0},
                          Case{float(UINT32_MAX) / 128.0f, INT32_MIN}, Case{NAN, INT32_MIN}}) {
        settings.SetSoundVolume(c.volume);
        save.OptionsFromSettings();
        EXPECT_EQ(int32_t(LoadSaveWord(save.Image().Slot(0) + kSlotSoundVolumeOffset)), c.stored) << c.volume;
        EXPECT_EQ(game.words.soundVolume, c.stored) << c.volume;
    }

    // A slot that stored music 20 loads with the setting's 1.0: both the slot and the game hold 128.
    save.Cursor().MoveOnto(4);
    uint8_t* slot = save.Image().Slot(4);
    StoreSaveWord(slot + kSlotMusicVolumeOffset, 20);
    game.words = GameOptionWords{};
    // 64 already equals the coming 0.5, so the sound volume does not change and music, 20 against
    // 128, is the one difference.
    game.words.soundVolume = 64;
    game.words.musicVolume = 20;
    game.rumbleUpdates = 0;
    settings.SetSoundVolume(0.5f);
    settings.SetMusicVolume(1.0f);
    settings.SetVibration(true);
    settings.SetInvertY(true);
    settings.SetInvertX(false);
    settings.SetEngSubtitles(true);
    settings.SetMiniMap(false);
    // Cleared right before the sync, so the log holds nothing from the steps above.
    sounds.log.clear();
    save.OptionsFromSettings();
    EXPECT_EQ(LoadSaveWord(slot + kSlotMusicVolumeOffset), 128u);
    EXPECT_EQ(game.words.musicVolume, 128);
    EXPECT_EQ(sounds.log, std::vector<std::string>{"volumes"}) << "only the changed volume is applied";
    EXPECT_EQ(game.words.rumbleEnable, 1);
    EXPECT_EQ(game.rumbleUpdates, 1);
    EXPECT_EQ(game.words.invertY, 1);
    EXPECT_EQ(game.words.invertX, 0);
    EXPECT_EQ(game.words.miniMap, 0);
    // Subtitles are kept apart from the other option words in the fake game.
    EXPECT_EQ(game.subtitles, 1);
    EXPECT_EQ(LoadSaveWord(slot + kSlotInvertYOffset), 1u);
    EXPECT_EQ(LoadSaveWord(slot + kSlotSubtitlesOffset), 1u);
    // Vibration and mini map are single bytes in the slot, unlike the four-byte words above.
    EXPECT_EQ(slot[kSlotVibrationOffset], 1);
    EXPECT_EQ(slot[kSlotMiniMapOffset], 0);

    // The game already holds 1 from the first sync, so the update count must not grow.
    save.OptionsFromSettings();
    EXPECT_EQ(game.rumbleUpdates, 1) << "an unchanged rumble byte is left alone";
}

} // namespace
