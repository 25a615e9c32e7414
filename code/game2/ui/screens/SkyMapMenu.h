#pragma once
// The sky map's destination list: it slides in from the left once the camera is up, lists the unlocked
// destinations (at most ten rows, scrolled), moves its cursor with up and down (one row per 10 frames while
// held, one per 4 after 30 frames), slides the highlighted destination's picture in from the right, and
// chooses with decide; each row is also a pointer button (hover focuses it, a click chooses it). Made with
// its sky map at stage start and killed with it. Main thread only.
#include <cstdint>

#include "engine/input/PointerButton.h"
#include "game2/system/task/Task.h"

struct GameTexture;
class SkyMap;

class rSkyMapMenu final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 122;
    static constexpr int32_t kRows = 10;
    static constexpr int32_t kPictures = 30;
    static constexpr int32_t kNameChars = 64;
    static constexpr float kHiddenSlide = -600.0f;
    static constexpr float kSlideStep = 30.0f;
    static constexpr float kPictureY = 330.0f;
    static constexpr float kPictureMargin = 145.0f;
    static constexpr int32_t kHeldFrames = 30;

    enum OpenState : int32_t { kClosed = 0, kSlidingIn = 1, kActive = 2, kSlidingOut = 3 };

    struct Entry {
        int32_t cameraNode = -1;
        int32_t markerNode = -1;
        char name[kNameChars] = {};
        int32_t number = 0;
    };

    static rSkyMapMenu* Create(SkyMap* owner);

    // 1 builds the list and buttons and places the cursor on the sky map's destination; any state is kept.
    void SetState(int32_t state);
    // The pointer's hover on row i, and a choice of row i.
    void FocusRow(int32_t row);
    void ChooseRow(int32_t row);
    // The destination number of the selection, 0 without entries.
    int32_t SelectedNumber() const;
    // The layout of the current language.
    void TakeLayout();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    PointerButton buttons[kRows];
    PointerTracker tracker;
    int32_t buttonCount = kRows;
    char names[38][kNameChars] = {};
    GameTexture* pictures[kPictures] = {};
    GameTexture* star = nullptr;
    int32_t openState = kClosed;
    SkyMap* owner = nullptr;
    Entry entries[37];
    int32_t entryCount = 0;
    int32_t visibleRows = 0;
    int32_t selection = 0;
    int32_t cursorRow = 0;
    int32_t scrollOffset = 0;  // rows scrolled off the top
    float scrollStep = 0.0f;   // per frame, signed; 0 without an animation
    float scrollAnimation = 0.0f;
    int32_t scrollFrames = 0;  // left of the scroll animation
    int32_t repeatDelay = 0;
    int32_t repeatInterval = 10;
    int32_t heldFrames = 0;
    float slide = kHiddenSlide;
    uint8_t pictureShown = 0;
    float pictureX = 0.0f;
    float pictureY = kPictureY;
    float pictureStep = 0.0f;
    float pictureMargin = kPictureMargin;
    int32_t textSpacing = 1;
    float listTop = 100.0f;
    float rowPitch = 29.0f;
    float firstButtonY = 118.0f;
    float starAngle = 0.0f;

private:
    rSkyMapMenu();
    void BuildList();
    void Highlight();
    void MoveCursor(int32_t direction);
    void LoadPictures();
    void DrawList();
    void DrawOutlinedText(const char* text, float x, float y, float scale, uint32_t colour);
};
