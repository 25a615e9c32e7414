#pragma once
// A two-dimensional grid cursor of the developer tools, moved from the pad layer's held flags with key
// repeat: a direction acts on its press, again 15 frames later and then every 5th frame while held. Edges
// wrap or clamp; an optional callback may refuse cells, which the cursor then skips. Decide and cancel
// (pad records 24 and 25) set a result that freezes the cursor until the owner clears it; cancel wins
// when both are pressed together. Main thread only.
#include <cstdint>

class PadCursor {
public:
    // False refuses the cell (x, y).
    using AcceptCallback = bool (*)(void* userData, int32_t x, int32_t y);

    static constexpr int32_t kResultNone = 0;
    static constexpr int32_t kResultCancel = 1;
    static constexpr int32_t kResultDecide = 2;

    PadCursor();
    // Back to the start values: position, previous position and maxima 0, wrap on, no result, no callback.
    // Step and source are the owner's.
    void Init();
    // One frame.
    void Update();

    void SetPos(int32_t newX, int32_t newY);
    void SetStep(int32_t newStep) { step = newStep; }
    void SetWrap(bool on) { wrap = on ? 1 : 0; }
    // Non-zero reads the d-pad only (pad records 0 to 3); 0 the d-pad or the stick (4 to 7).
    void SetSource(int32_t newSource) { source = newSource; }
    void SetCallback(AcceptCallback function, void* data);

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    void GetPos(int32_t* outX, int32_t* outY) const;
    int32_t GetPrevX() const { return prevX; }
    int32_t GetPrevY() const { return prevY; }
    void GetPrevPos(int32_t* outX, int32_t* outY) const;
    int32_t GetDeltaX() const { return x - prevX; }
    int32_t GetDeltaY() const { return y - prevY; }
    int32_t GetResult() const { return result; }
    // The changed flag, cleared.
    bool TakeChanged();
    void ClearResult() { result = kResultNone; }

    uint8_t changed;
    uint8_t wrap;
    int32_t x, y;
    int32_t prevX, prevY;
    // Largest x and y; 0 makes that axis a single cell, and its directions then page along the other axis
    // by step.
    int32_t maxX, maxY;
    int32_t step = 1;
    int32_t source = 0;
    int32_t prevButtons;
    int32_t repeatCounter;
    int32_t result;
    AcceptCallback accept;
    void* userData;

private:
    void Move(int32_t active);
};
