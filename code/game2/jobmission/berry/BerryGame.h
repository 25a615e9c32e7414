#pragma once
// The shooting mini-game's screens and their flow: the title with its difficulty menu, the attract ranking,
// the ship select, play and the name entry, each an update and a draw function set together, with the
// screen fades, the cameras and the texts. Modes: 3 title, 5 ranking, 6 ship select, 7 play, 8 name entry,
// 9 leave (the task then writes the ranking back and ends). Buttons are the pad layer's records: 4 left,
// 5 right, 6 down, 7 up, 19 shoot and confirm, 20 cancel. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/jobmission/berry/BerryAssets.h"
#include "game2/jobmission/berry/BerryEnemySets.h"
#include "game2/jobmission/berry/BerryFade.h"
#include "game2/jobmission/berry/BerryShip.h"
#include "game2/jobmission/berry/BerryStage.h"
#include "game2/jobmission/berry/BerryWorld.h"
#include "game2/jobmission/berry/RankingTable.h"

// A text of the game's system font at (x, y) (the centre's x when centred), font 0 or 1, colour -1 white
// or 255 black (any RGBA word), at a scale; at most 48 characters. Gives the width.
float BerryDrawText(const char* text, int32_t font, float x, float y, int32_t colour, float scale, bool centred);

class BerryGame {
public:
    enum Mode : int32_t { kModeNone = 0, kTitle = 3, kRanking = 5, kShipSelect = 6, kPlay = 7, kNameEntry = 8, kLeave = 9 };
    enum Button : int32_t { kLeft = 4, kRight = 5, kDown = 6, kUp = 7, kShoot = 19, kCancel = 20 };
    static constexpr int32_t kIdleFrames = 301;
    static constexpr int32_t kRankingScrollEnd = 1140;
    static constexpr int32_t kLeaveFrames = 30;
    static constexpr int32_t kFadeFrames = 60;
    static constexpr int32_t kNameEntryFadeOut = 180;
    static constexpr int32_t kEventFirstClear = 851;
    static constexpr float kScreenHeight = 480.0f;
    // Music (category 1) and effects (category 0).
    static constexpr int32_t kMusicTitle = 118, kMusicSelect = 119, kMusicPlay = 120, kMusicBoss = 121,
                             kMusicContinue = 122, kMusicNameEntry = 123;
    static constexpr int32_t kSoundCursor = 2428, kSoundConfirm = 2429, kSoundBack = 2430, kSoundShipMove = 2431,
                             kSoundShipChosen = 2432, kSoundKeyMove = 2433, kSoundKeyLetter = 2434,
                             kSoundKeyErase = 2435, kSoundNameDone = 2436, kSoundCountdown = 2437;
    static constexpr int32_t kBossMusicFade = 18000;
    static constexpr const char kKeyboard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ -.?0123456789";
    static constexpr int32_t kKeyColumns = 10, kEndRow = 4;

    BerryGame();
    virtual ~BerryGame();
    BerryGame(const BerryGame&) = delete;
    BerryGame& operator=(const BerryGame&) = delete;

    // Takes the loaded assets: the ships with their motions at half speed, the textures and the tile wipe,
    // the two backdrops; then the title.
    void Load(std::unique_ptr<BerryAssets> loaded);
    // Stops the game's music, ends play and gives back every model, then the assets.
    void Release();
    // 1 title, 3 ranking, 4 ship select, 5 play, 6 name entry; any other number changes nothing.
    void SetState(int32_t n);
    // The current update function, then the fade's step.
    void Update();
    // The current draw function, then the fade's.
    void Draw();

    void UpdateTitle();
    void DrawTitle();
    void UpdateRanking();
    void DrawRanking();
    void UpdateShipSelect();
    void DrawShipSelect();
    void UpdatePlay();
    void DrawPlay();
    void UpdateNameEntry();
    void DrawNameEntry();
    void DrawLoading();
    // One ranking line: the panel, the rank's label, the ship icon, the name and the score.
    void DrawEntry(float y, int32_t ship, int32_t entryScore, const char* entryName, int32_t entryRank);

    int32_t mode = kModeNone;
    int32_t subState = 0;
    void (BerryGame::*update)() = nullptr;
    void (BerryGame::*draw)() = nullptr;
    std::unique_ptr<BerryAssets> assets;
    BerryActorList actors; // holds the textures for the actors
    std::unique_ptr<BerryStage> stage;
    GcTexture* background = nullptr;
    std::unique_ptr<BerryModel> backdrops[2];
    std::vector<std::unique_ptr<BerryShip>> ships;
    int32_t selected = 2;
    std::vector<BerryEnemySet> enemySets;
    int32_t difficulty = BerryStage::kNormal;
    int32_t cursor = 0;
    int32_t rank = -1;
    int32_t score = 0;
    int32_t highScore = 0;
    uint32_t music = 0;
    uint32_t continueMusic = 0;
    int32_t counter = 0;
    BerryPerspective savedPerspective = {45.0f, 1.0f, 1.0f, 1000.0f};
    int32_t keyColumn = 0;
    int32_t keyRow = 0;
    char name[4] = {};
    int32_t letters = 0;
    int32_t scroll = 0;
    int32_t musicSwitch = 0;
    int32_t savedVolume = -1;
    RankingTable ranking;
    Vec3 cameraEye = {28.0f, 20.6f, 18.0f};
    Vec3 cameraTarget = {27.0f, 22.0f, -0.77f};
    Vec3 cameraUp = {0.0f, 1.0f, 0.0f};
    // Bit 0 active, bit 1 do not apply.
    uint32_t cameraFlags = 5;
    BerryFade fade;

private:
    void EnterShipSelect();
    void StartPlay();
    void EndPlay();
    void CommitName();
    void MoveKeyCursor();
    GcTexture* Texture(int32_t n) const { return actors.Texture(n); }
    void Caption(const char* text, float y, int32_t font, float shadow);
};
