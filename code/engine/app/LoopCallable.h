#pragma once
// Work placed inside a ring record and run by the loop's thread. A callable is constructed in place in
// the record's payload; the loop invokes it, destroys it in place (its storage belongs to the ring) and
// moves past it by the size its invoke returns. Larger callables derive from the base with more captured
// words; every invoke returns the object's own size.
#include <cstdint>

class LoopCallableBase {
public:
    virtual ~LoopCallableBase() = default;
    virtual uint32_t Size() const = 0;
    virtual uint32_t Invoke() = 0;
};

// A bound callback {context, function}: invoking it calls function(context). Both null means empty, and an
// empty callable does nothing.
class LoopCallable final : public LoopCallableBase {
public:
    using Function = void (*)(void* context);

    LoopCallable(void* context, Function function) : context(context), function(function) {}

    uint32_t Size() const override { return sizeof(LoopCallable); }
    uint32_t Invoke() override
    {
        if (function)
            function(context);
        return sizeof(LoopCallable);
    }

private:
    void* context;
    Function function;
};

static_assert(sizeof(LoopCallable) == 12, "three words: the operations, the context and the function");

// A bound call with a 12-byte argument record copied in: invoking it calls function(target, record),
// with the address of the copy, which lives only for the call.
class CallCallable12 final : public LoopCallableBase {
public:
    using Function = uint32_t (*)(void* target, void* record);

    CallCallable12(void* target, Function function, const void* record);

    uint32_t Size() const override { return sizeof(CallCallable12); }
    uint32_t Invoke() override
    {
        function(target, record);
        return sizeof(CallCallable12);
    }

private:
    void* target;
    Function function;
    uint32_t record[3];
};

static_assert(sizeof(CallCallable12) == 24, "the operations, target, function and the 12-byte record");
