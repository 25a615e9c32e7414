#pragma once
// The save system: the whole save file kept as one image in memory and the storage sequences that read,
// check, create and write it, driven frame by frame by its caller (game flow, title screen, boss-rematch
// mode, the stage's save point), which polls SaveOutcome.
//
// Threads: Update and Draw run on the main thread; the storage requests complete on the resource loop
// (or inline) and their completions only write the words below (all atomic), which the main thread reads
// on its next frame. A request that is outstanding leaves the storage step at kSaveStepWait, and only its
// completion moves it on, so no step issues twice for one request; the image is never touched while a
// write of it is outstanding.
#include <atomic>
#include <cstdint>

#include "game2/save/SaveFile.h"
#include "game2/save/SaveSlots.h"

class SaveGamePort;
class SaveMenuPort;
class SaveSoundPort;

// Save-system words shared with the game, one set for the whole program.
extern std::atomic<int32_t> SaveMode;        // 0 idle, 1 start, 2 space check, 3 create new, 4 load,
                                             // 5 save menu, 6 save, 7 recreate, 8 error
extern std::atomic<int32_t> SaveStorageStep;
extern std::atomic<int32_t> SaveMenuStep;
extern std::atomic<int32_t> SaveRequestKind; // 0 make sure the file exists, 1 start-up check, 2 in-game
                                             // save menu, 3 load from the title, 4 header write-back
extern std::atomic<int32_t> SaveOutcome;     // 1 working, 2 finished, 4 going on without the file,
                                             // 6 the player left the menu
extern std::atomic<int32_t> SaveErrorCode;
extern std::atomic<int32_t> SaveBytesRead;

constexpr int32_t kSaveStepWait = -1; // a request is outstanding
constexpr int32_t kSaveStepIdle = -2; // nothing to do until the menu moves the sequence on

// Completions of the storage requests: (result code, the storage's context word).
void OnSaveOpenDone(int32_t result, void* context);
void OnSaveCreateDone(int32_t result, void* context);
void OnSaveReadDone(int32_t result, void* context);
void OnSaveWriteDone(int32_t result, void* context);
void OnSaveCloseDone(int32_t result, void* context);
void OnSaveCheckDone(int32_t result, void* context);

// Where the save system reaches the game, its sounds and its menu; null ones are passed over.
struct SavePorts {
    SaveGamePort* game = nullptr;
    SaveSoundPort* sounds = nullptr;
    SaveMenuPort* menu = nullptr;
};
void InstallSavePorts(SaveGamePort* game, SaveSoundPort* sounds, SaveMenuPort* menu);
const SavePorts& InstalledSavePorts();
// A sound of the save system through the installed sound port: its handle, 0 without a port.
uint32_t PlaySaveSound(int32_t soundId);
void StopSaveSound(uint32_t handle);

class QeSave {
public:
    // Sound ids by variant: saving, saved.
    static constexpr int32_t kSavingSound[2] = {509, 701};
    static constexpr int32_t kSavedSound[2] = {510, 702};
    static constexpr int32_t kEmptySlotSound = 398;
    static constexpr uint32_t kSpaceCheckBlocks = 13; // 9 x 16 KB for the file, 4 for the banner
    static constexpr uint32_t kSpaceCheckEntries = 2;
    static constexpr int32_t kSavedDisplayFrames = 120;
    static constexpr int32_t kSavedLingerFrames = 100;
    static constexpr int32_t kMaxRefusals = 4;
    // The camera's near clip while a save system lives, so the menu's roll model close to the eye shows.
    static constexpr float kMenuNearClip = 5.0f;

    // Keeps the game camera's near clip and puts the menu's in its place; the destructor gives it back.
    QeSave();
    ~QeSave();
    QeSave(const QeSave&) = delete;
    QeSave& operator=(const QeSave&) = delete;

    // Sets the request kind, the variant (0 or 1), SaveOutcome 1, resets the lights, builds a fresh image
    // (no checksum) and enters the save menu for kind 2, the start mode otherwise; kind 4 turns busy on.
    // Variant 1 (the save point's) gives the game camera its own near clip back for the menu's life.
    void Setup(int32_t kind, int32_t variant);
    // One frame: the menu update of the installed menu routines, then the installed storage step.
    void Update();
    // The menu draw, then the storage draw.
    void Draw();
    // Sets the mode word, storage step 0 and menu step 0 and installs the mode's routines (7 and 8 keep
    // the menu routines).
    static void SetMode(int32_t mode);

    // The game flow's own header copy (320 bytes) and progress record (2,576 bytes).
    void SetGameHeader(uint8_t* header) { gameHeader = header; }
    void SetGameRecord(uint8_t* record) { gameRecord = record; }

    SaveImage& Image() { return image; }
    int32_t Variant() const { return variant; }
    SlotCursor& Cursor() { return cursor; }
    int32_t MenuCounter() const { return menuCounter; }
    int32_t FadeCounter() const { return fadeCounter; }
    void SetFadeCounter(int32_t frames) { fadeCounter = frames; }
    // Whether the save sequence has closed its written file (the saved notice shows from then on).
    bool WriteClosed() const;
    // Whether the recreate sequence has written its file and shows the done message.
    bool RecreateDone() const { return recreateDone; }

    // Saving into the selected slot (the save menu's confirmed decide): the game's record refreshed and,
    // with the game's header copy, copied into the image; the slot's state 1; the record's options sent
    // to the engine settings. The save mode marks it last saved before it writes.
    void StoreSelectedSlot();
    // Loading the selected slot (the load menu's confirmed decide): an empty slot plays sound 398 and
    // gives false; otherwise the engine's options go into the slot and to the game, SaveOutcome becomes
    // 2, and the caller installs a copy of the slot.
    bool TakeSelectedSlot();

    // The options sync with the engine settings (SaveOptions.cpp).
    void OptionsToSettings();
    void OptionsFromSettings();

    // Enters the error mode with the code (from completions too).
    static void EnterError(int32_t code);

private:
    // Issues one request: the step waits while it is outstanding; a refusal leaves the step as it was and
    // counts, and the fourth refusal in a row enters the error mode.
    template <typename Request>
    bool Issue(Request request);
    void FailStorage();

    void StartStep();
    void SpaceCheckStep();
    void CreateNewStep();
    void LoadStep();
    void Verify();
    void SaveStep();
    void RecreateStep();
    void ErrorStep();
    void DrawError();
    // The open, write and close of the image that create-new, save and recreate share: true once the
    // close has completed.
    bool WriteSequence();

    SaveImage image;
    SlotCursor cursor;
    uint8_t* gameHeader = nullptr;
    uint8_t* gameRecord = nullptr;
    int32_t variant = 0;
    int32_t refusals = 0;
    int32_t menuCounter = 0;
    int32_t fadeCounter = 0;
    int32_t displayCounter = 0;
    int32_t lingerCounter = 0;
    uint32_t savingSound = 0;
    bool loadStarted = false;
    bool recreateDone = false;
    float savedNearClip = 0.0f;
};
