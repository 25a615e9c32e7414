#pragma once
// A callback registration: {target, callback}, two words compared as words. Each list calls its callback
// with its own signature, the target always first: the manager's lists with the device, the interfaces'
// lists with their event (a character, a touch event, the result and text of a text entry...).
#include <cstdint>

using InputCallback = void (*)();

struct InputListener {
    void* target = nullptr;
    InputCallback callback = nullptr;

    template <typename... Args>
    static InputListener Of(void* target, void (*function)(void*, Args...))
    {
        return {target, reinterpret_cast<InputCallback>(function)};
    }

    // Args must be the parameter types the listener was registered with.
    template <typename... Args>
    void Call(Args... args) const
    {
        reinterpret_cast<void (*)(void*, Args...)>(callback)(target, args...);
    }

    bool operator==(const InputListener&) const = default;
};

static_assert(sizeof(InputListener) == 8);
