#pragma once
// The scrolling caption: line 0 of message 0 of one group of a message item runs from right to left near
// the bottom of the screen, 2 pixels an update, and starts again at the right once it has left on the
// left, until the task is ended. The script commands start it from the stage list's captions and end it.
// One caption at a time is reached through Instance(). Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

class RslTable;

class SysTelop final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 52;
    static constexpr int32_t kStartX = 832;
    static constexpr int32_t kStep = 2;
    static constexpr float kShadowY = 420.0f;

    enum State : int32_t { kEnded = 0, kCreated = 1, kRunning = 2 };

    // A new caption in state 1, made the one Instance() gives (the registry's create entry).
    static Task* Create();
    static SysTelop* Instance();
    // The caption's state, 0 without one.
    static int32_t CurrentState();

    // Binds the message item (entry 0 the message block, entry 1 its text image) and selects the group with
    // the label; false, the caption left in state 1 drawing nothing, when it is not in state 1, the item,
    // its blocks or the label are missing.
    bool Start(const char* label, RslTable* item);
    // State 0 and the task killed.
    void Terminate();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    int32_t state = kCreated;
    int32_t frameCount = 0;
    int32_t messageSet = 0;
    int32_t group = 0;
    int32_t message = 0;
    uint8_t shadowColour[4] = {0, 0, 0, 255};
    uint8_t textColour[4] = {255, 255, 255, 255};
    int32_t x = kStartX;

private:
    SysTelop();
};
