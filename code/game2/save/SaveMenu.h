#pragma once
// The screens of the save system: the slot list for loading and saving, the save question of the in-game
// save menu, the yes/no prompts, the footer bars with their button guide, the paper or towel sheets, the
// messages of the storage sequences and the on-screen pointer buttons that let a mouse do what the pad
// does. QeSave runs the storage sequences and calls the menu routines of its mode here; the owner of both
// (SaveMenuHost) runs the frame's pointer and wheel input before QeSave's update and the storm after it.
//
// Steps are QeSave's menu step word (SaveMenuStep); a step's first frame is the first frame the menu sees
// it, whoever moved the word. Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/save/SaveMenuPort.h"
#include "game2/save/SaveSheets.h"
#include "libsrc2/ravav/render/GcStrImage.h"

class Model;
class QeSave;
class RslTable;
struct GameTexture;

// The game-wide colour of the menu's texts: white, or black while the menu has no backdrop.
extern uint32_t SaveMenuTextColour;

// Menu steps.
enum SaveMenuSteps : int32_t {
    kSaveMenuPaths = 0,
    kSaveMenuWaiting = 1,
    kSaveMenuPlaceQuietly = 2,
    kSaveMenuPlaced = 3,
    kSaveMenuRowsIn = 4,
    kSaveMenuList = 5,
    kSaveMenuLoadQuestion = 6,
    kSaveMenuBarsOut = 7,
    kSaveMenuRowsOut = 8,
    kSaveMenuUnroll = 9,
    kSaveMenuOpened = 10,
    kSaveMenuAskIn = 11,
    kSaveMenuAsk = 12,
    kSaveMenuAskYes = 13,
    kSaveMenuAskOut = 14,
    kSaveMenuRollBack = 15,
    kSaveMenuRolledBack = 16,
    kSaveMenuSaveQuestion = 17,
};

// Where the strips are lifted to: an object's world position, asked each frame.
class SaveMenuAnchor {
public:
    virtual bool WorldPosition(Vec3& position) = 0;

protected:
    ~SaveMenuAnchor() = default;
};

// The on-screen buttons of a language: centre x, centre y, width, height.
struct SaveButtonLayout {
    int32_t footerDecide[4];
    int32_t footerCancel[4];
    int32_t promptYes[4];
    int32_t promptNo[4];
    int32_t listArea[4];
};
const SaveButtonLayout& SaveButtonLayoutFor(int32_t language);

// One slot's row as it slides: from its start x toward the other side of the screen and back.
struct SaveRow {
    float x = 0;
    float startX = 0;
    float direction = 1;
    float speed = 35;
};

class SaveMenu;

// A button's click or hover bound to the menu.
class SaveMenuButtonHandler final : public PointerButtonHandler {
public:
    enum Kind : int32_t { kDecide, kCancel, kList, kYes, kNo, kHoverYes, kHoverNo };
    void Run(PointerButton& button) override;
    SaveMenu* menu = nullptr;
    Kind kind = kDecide;
};

class SaveMenu final : public SaveMenuPort {
public:
    static constexpr int32_t kTextureCount = 5;
    static constexpr int32_t kBarFrames = 20;
    static constexpr int32_t kFadeFrames = 20;
    static constexpr float kRowHeight = 107.0f;
    static constexpr float kListTop = 86.0f;

    explicit SaveMenu(QeSave& save);
    ~SaveMenu();
    SaveMenu(const SaveMenu&) = delete;
    SaveMenu& operator=(const SaveMenu&) = delete;

    // Resets everything for a run: rows, sheets, prompt, buttons and their layout by the game's language.
    void Init();
    // Loads what the table holds for the variant: the roll model (entry 0), the text image of the language,
    // the five textures of "TEXPAPER" or "TEXTOWEL". A missing entry leaves its piece empty.
    void Load(RslTable* table, int32_t variant);
    // Frees the textures and the text image and releases the roll model.
    void Release();
    // The save room's look in place of a table: its model as the roll model (the menu releases it from now
    // on) and its paper image as the strip texture; no text image.
    void UseRoom(Model* model, void* paperImage, uint32_t paperSize);

    // The frame's input before QeSave's update: the pointer, the live buttons, the wheel and the text colour.
    void BeginFrame();
    // After QeSave's update: the storm.
    void EndFrame();
    // After QeSave's draw: the storm's strips and the live buttons.
    void DrawOverlay();

    // The wheel: positive up, negative down (each move plays 397).
    void Wheel(float delta);

    // Operations the game asks for: the save menu opened with its unrolling, placed quietly, asked, closed
    // after a load, the storm started and ended.
    void Open();
    void OpenQuietly();
    void Ask();
    void CloseAfterLoad();
    void StartStorm() { storm.state = SaveStorm::kStart; }
    void EndStorm();

    void SetAnchor(SaveMenuAnchor* newAnchor) { anchor = newAnchor; }
    void SetNoBackdrop(bool on) { noBackdrop = on; }

    // SaveMenuPort.
    void Update(int32_t mode) override;
    void Draw(int32_t mode) override;
    void DrawStorage(int32_t mode, bool done) override;
    void DrawMessage(int32_t message, SaveMessageMark mark) override;
    void ResetSlotPositions() override;
    bool DecidePressed() override;
    int32_t AskYesNo() override;

    // Reads for tests and the owner.
    int32_t Answer() const { return answer; }
    const SaveRow& Row(int32_t slot) const { return rows[slot]; }
    float TopBarX() const { return topBarX; }
    float BottomBarX() const { return bottomBarX; }
    int32_t BarCounter() const { return barCounter; }
    int32_t Counter() const { return counter; }
    const SaveStripSet& MenuStrips() const { return menuStrips; }
    const SaveStorm& Storm() const { return storm; }
    PointerButton& FooterDecide() { return footerDecide; }
    PointerButton& FooterCancel() { return footerCancel; }
    PointerButton& PromptYes() { return promptYes; }
    PointerButton& PromptNo() { return promptNo; }
    PointerButton& ListArea() { return listArea; }
    GcStrImage& TextImage() { return textImage; }

private:
    friend class SaveMenuButtonHandler;

    int32_t Variant() const;
    float ScreenWidth() const;
    bool Pressed(int32_t button) const;
    bool Held(int32_t button) const;
    // Frames the menu has seen the current step (0 on its first frame).
    int32_t StepFrame() const { return stepFrame; }

    void SetStep(int32_t step);
    void LayOutButtons();
    // The decide action on the selected slot: the question of the request kind, or 398 on an empty slot.
    void Decide();
    // The yes/no prompt: true once answered, the answer then in answer.
    bool AskPrompt();

    void UpdateLoad();
    void UpdateSaveMenu();
    void UpdateSave();
    // Sheet steps this frame: the frames the tick stands for, at least 1.
    static int32_t SheetSteps();
    // Steps 15 and 16: the strips roll back; at the end of step 15 the load is finished.
    void RollBack();
    void ListStep();
    // Rows slide in or out; true when all are in place (or all back).
    bool SlideRowsIn();
    bool SlideRowsOut();
    void BarsIn();
    void BarsOut();

    void DrawLoad();
    void DrawSaveMenu();
    void DrawFade() const;
    void DrawList() const;
    void DrawRow(int32_t slot, float y) const;
    void DrawBars() const;
    void DrawArrows() const;
    void DrawPanel(int32_t question);
    void DrawPrompt(float centreX, float y);
    void DrawStrips(const SaveStripSet& set, bool withRoll) const;
    void DrawText(const char* text, int32_t font, float x, float y, uint32_t colour, bool centre,
                  float clipLeft = -1e9f, float clipRight = 1e9f) const;
    void DrawLocalized(int32_t n, int32_t font, float x, float y, uint32_t colour, bool centre = false,
                       float clipLeft = -1e9f, float clipRight = 1e9f) const;
    float AnchorOffset() const;
    void PlaceRoll(const SaveRollPose& pose);

    QeSave& save;
    SaveRow rows[51];
    int32_t answer = 0;
    bool yesClicked = false;
    bool noClicked = false;
    int32_t counter = 0;
    int32_t barCounter = 0;
    float topBarX = 0;
    float bottomBarX = 0;
    int32_t lastStep = -1;
    int32_t stepFrame = 0;
    bool noBackdrop = false;
    int32_t savingFrames = 0; // frames of the saving notice drawn, for its dots
    int32_t savedFrames = 0;  // frames of the saved notice drawn, for its blinking

    GameTexture* textures[kTextureCount] = {};
    GcStrImage textImage;
    Model* rollModel = nullptr;
    SaveMenuAnchor* anchor = nullptr;

    SaveStripSet menuStrips;
    SaveStorm storm;

    PointerTracker tracker;
    PointerButton footerDecide;
    PointerButton footerCancel;
    PointerButton promptYes;
    PointerButton promptNo;
    PointerButton listArea;
    SaveMenuButtonHandler handlers[7];
};
