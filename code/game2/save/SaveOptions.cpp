// The seven player options kept both in the engine settings and in every slot: a save hands the game's
// values to the settings, a load hands the settings' values to the slot and the game, so the settings
// file always wins over what an old slot holds.
#include <algorithm>

#include "engine/app/Settings.h"
#include "game2/save/QeSave.h"
#include "game2/save/SaveGamePort.h"
#include "game2/save/SaveSoundPort.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kVolumeScale = 128.0f;

int32_t RecordVolume(float setting)
{
    // A setting set by other means than the settings file or a slot may lie outside 0..1, or be no number:
    // a product outside the int range stores INT32_MIN.
    return TruncToInt32(setting * kVolumeScale);
}

// A slot's volume word as a setting, held to 0..1 as the settings file's volumes are when read: a hostile
// slot could otherwise ask for a volume of millions, or a negative one.
float SlotVolume(int32_t word)
{
    return std::clamp(float(word) / kVolumeScale, 0.0f, 1.0f);
}

int32_t Word(const uint8_t* record, uint32_t offset)
{
    return int32_t(LoadSaveWord(record + offset));
}

} // namespace

void QeSave::OptionsToSettings()
{
    const SavePorts& ports = InstalledSavePorts();
    if (ports.game != nullptr && gameRecord != nullptr)
        ports.game->CaptureProgress(gameRecord);
    Settings* settings = Settings::Instance();
    if (settings == nullptr || gameRecord == nullptr)
        return;
    const uint8_t* record = gameRecord;
    settings->SetMusicVolume(SlotVolume(Word(record, kSlotMusicVolumeOffset)));
    settings->SetSoundVolume(SlotVolume(Word(record, kSlotSoundVolumeOffset)));
    settings->SetInvertX(Word(record, kSlotInvertXOffset) != 0);
    settings->SetInvertY(Word(record, kSlotInvertYOffset) != 0);
    settings->SetEngSubtitles(Word(record, kSlotSubtitlesOffset) != 0);
    settings->SetVibration(record[kSlotVibrationOffset] != 0);
    settings->SetMiniMap(record[kSlotMiniMapOffset] != 0);
    // At most one write pending: a second save while the first is queued posts nothing.
    settings->RequestSave();
}

void QeSave::OptionsFromSettings()
{
    Settings* settings = Settings::Instance();
    if (settings == nullptr)
        return;
    uint8_t* slot = image.Slot(cursor.selected);
    const int32_t music = RecordVolume(settings->MusicVolume());
    const int32_t sound = RecordVolume(settings->SoundVolume());
    const bool subtitles = settings->EngSubtitles();
    const uint8_t vibration = settings->Vibration() ? 1 : 0;
    const uint8_t miniMap = settings->MiniMap() ? 1 : 0;
    const uint8_t invertX = settings->InvertX() ? 1 : 0;
    const uint8_t invertY = settings->InvertY() ? 1 : 0;
    StoreSaveWord(slot + kSlotMusicVolumeOffset, uint32_t(music));
    StoreSaveWord(slot + kSlotSoundVolumeOffset, uint32_t(sound));
    StoreSaveWord(slot + kSlotInvertXOffset, invertX);
    StoreSaveWord(slot + kSlotInvertYOffset, invertY);
    StoreSaveWord(slot + kSlotSubtitlesOffset, subtitles ? 1 : 0);
    slot[kSlotVibrationOffset] = vibration;
    slot[kSlotMiniMapOffset] = miniMap;

    const SavePorts& ports = InstalledSavePorts();
    if (ports.game == nullptr)
        return;
    GameOptionWords& words = ports.game->OptionWords();
    if (sound != words.soundVolume) {
        words.soundVolume = sound;
        if (ports.sounds != nullptr)
            ports.sounds->ApplyVolumeSettings();
    }
    if (music != words.musicVolume) {
        words.musicVolume = music;
        if (ports.sounds != nullptr)
            ports.sounds->ApplyVolumeSettings();
    }
    ports.game->SetSubtitles(subtitles);
    if (vibration != words.rumbleEnable) {
        words.rumbleEnable = vibration;
        ports.game->UpdateRumble();
    }
    words.miniMap = miniMap;
    words.invertY = invertY;
    words.invertX = invertX;
}
