#pragma once
// A speech-balloon label: one content cell (or two that blink), optionally framed by a rounded balloon
// with a tail, anchored to the player, a world point or a fixed screen spot. It grows open and shrinks
// closed in 18 frames, reversing from its current size when turned part-way, and keeps its body on
// screen. Owners set the texture array and the five frame cells once, start and close the label, and call
// Update and Draw once per frame. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"

struct GameTexture;

class SpriteCellAnim {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kOpening = 1;
    static constexpr int32_t kShown = 2;
    static constexpr int32_t kClosing = 3;
    static constexpr float kPhaseFrames = 18;

    static constexpr int32_t kAnchorPlayer = 0;
    static constexpr int32_t kAnchorWorldPoint = 1;
    static constexpr int32_t kAnchorLowCentre = 2; // screen width x 0.5, 384
    static constexpr int32_t kAnchorCorner = 3;    // screen width x 0.9, 412.8

    // The frame cells, in the order of frameCells.
    static constexpr int32_t kLeftCap = 0;
    static constexpr int32_t kRightCap = 1;
    static constexpr int32_t kTopEdge = 2;
    static constexpr int32_t kBottomEdge = 3;
    static constexpr int32_t kTail = 4;

    // Blinking alternates the two content cells every this many frames of active time.
    static constexpr float kBlinkFrames = 24;
    static constexpr float kPulseFrames = 30;
    // Margins that keep the body on screen.
    static constexpr float kMarginX = 16;
    static constexpr float kMarginY = 18;

    // Everything cleared, both texture overrides -1.
    void Init() { *this = SpriteCellAnim(); }

    // Each start opens the label (from idle from its start; from closing from its current size; opening or
    // shown only take the new content). content points at the content cell, and a blinking label also uses
    // the cell after it; offset at the label's two offsets from its anchor, in pixels at full size.
    // Only StartPulse changes the pulsing flag.
    // On the player, unframed; the active time cleared.
    void Start(const SpriteCell* content, const float* offset, bool blinking);
    // On a copy of point, framed, not blinking; the active time cleared.
    void StartAtPoint(const SpriteCell* content, const float* offset, const Vec3& point);
    // At the low centre of the screen, unframed, not blinking, pulsing; the active time kept.
    void StartPulse(const SpriteCell* content, const float* offset);
    // At the lower right of the screen, unframed, not blinking; the active time cleared.
    void StartAtCorner(const SpriteCell* content, const float* offset);
    // Immediate: an opening, shown or closing label becomes idle at once. Otherwise an opening label
    // shrinks back from its current size and a shown one from full size; idle or closing ones stay.
    void Close(bool immediate);
    // Idle at once, with a change to idle also pending.
    void Reset();

    // Steps the phase and the open fraction; the active time runs while the label is not idle, an actor
    // manager with a player exists, the player is not held and no tutorial window exists.
    void Update();
    // Nothing while idle; otherwise the label at its anchor's screen point (a point behind the camera
    // lies at (-100, -100)), scaled and faded by the open fraction, or tinted with a pulse ring.
    void Draw();
    // The label at scale s about the screen point (px, py) in colour.
    void DrawAt(float s, float px, float py, uint32_t colour);

    // The anchor's point on the screen.
    void AnchorPoint(float* x, float* y) const;

    GameTexture** textures = nullptr;
    const SpriteCell* frameCells[5] = {};
    int32_t anchor = kAnchorPlayer;
    PhaseTimer phase;
    Vec3 worldPoint = {0, 0, 0};
    float openFraction = 0;
    float offsetX = 0;
    float offsetY = 0;
    uint8_t framed = 0;
    uint8_t blinking = 0;
    uint8_t pulsing = 0;
    float activeTime = 0;
    const SpriteCell* content = nullptr;
    uint8_t textureOverrideOn = 0;
    int32_t textureOverride[2] = {-1, -1};

private:
    void Begin(const SpriteCell* content, const float* offset);
    bool SecondBlinkPhase() const;
    GameTexture* Texture(int32_t index) const;
    void DrawFrame(const SpriteQuad& body, float s, float px, uint32_t colour);
};
