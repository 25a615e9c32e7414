#pragma once
// The battle icon of an actor (an interface task): the health gauge over an enemy, the lock-on ring around a
// target and the player's input prompts. The actor's resources create and bind it, the actor and the player
// switch it and start the prompts, and every frame the actor hands it its health. Main thread only.
#include <cstdint>

class Actor;

// The icon's prompt record, which the characters' target marking also steps (the icon gives each state its
// look). state: 0 off, 1 hidden, 2 switching, 3 fading out, 4 on, 5 arrow appearing, 6 arrow, 7 input pair,
// 8 button; counter: the state's timer; mode: the state that switching leads to; fade: frames until the
// prompt turns off (0 none).
struct BattleIconMarks {
    static constexpr uint32_t kVisible = 1u << 0;
    static constexpr uint32_t kShowing = 1u << 1;
    static constexpr uint32_t kMarked = (1u << 2) | (1u << 3);
    static constexpr uint32_t kActive = 1u << 5;
    static constexpr uint32_t kLockModeShift = 10;
    static constexpr uint32_t kLockModeMask = 3u << kLockModeShift;

    int32_t state = 0; // 0 to 8
    int16_t counter = 0;
    int32_t mode = 0;
    uint32_t flags = 0;
    int32_t fade = 0;
};

class BattleIcon {
public:
    virtual BattleIconMarks& Marks() = 0;
    // Binds the icon to actor.
    virtual void Attach(Actor* actor, int32_t value) = 0;
    // Starts the arrow prompt of a direction (0 right, 1 down, 2 left, 3 up, 4 turning, 5 and 6 diagonal).
    virtual void Appear(int32_t kind) = 0;
    // Ends the prompt into its neutral visible state 4 (nothing while the player's bound motion holds it).
    virtual void EndPrompt() = 0;
    // Fades the prompt out toward hidden; force overrides the player's hold on a switching or button prompt.
    virtual void FadeOut(bool force) = 0;
    // Starts the button prompt: the button image ringed by running lights.
    virtual void ShowButtonPrompt() = 0;
    // Starts or updates the prompt of two inputs (-1 none); immediately skips the switching fade.
    virtual void ShowInputPair(int32_t first, int32_t second, bool immediately) = 0;
    // Switches the icon on or off; mode 0 shows the health gauge, 1 (bosses) and 2 the lock-on ring.
    virtual void SetActive(bool on, int32_t mode) = 0;
    // The number of hits the actor took, kept with the icon.
    virtual void ShowCount(int32_t count) = 0;
    // Ends the icon task; its owner forgets it.
    virtual void Kill() = 0;
    // The actor's gauge, health and maximum health this frame, and its hit count.
    virtual void SetValues(float gauge, float life, float maxLife, int32_t count) = 0;

protected:
    ~BattleIcon() = default;
};
