#pragma once
// A render command is an object built in place inside a render command block (engine/app/RenderLoop.h).
// The render thread executes it, then destroys it in place: its storage belongs to the block and is never
// freed. Execute returns the object's own size, which must equal the size the writer reserved for it,
// since the walker moves past the command by that many bytes.
#include <cstdint>
#include <tuple>
#include <type_traits>

class RenderCommand {
public:
    virtual ~RenderCommand() = default;
    virtual uint32_t Execute() = 0;
};

// A command that calls one function of another object on the render thread: {table, target, function}
// in 12 bytes, with the captured words after them (20, 24, 28 and 32 bytes are the sizes in use).
template <typename Target, typename... Words>
class RenderCallCommand final : public RenderCommand {
public:
    using Function = void (*)(Target* target, Words... words);

    RenderCallCommand(Target* target, Function function, Words... words)
        : target(target), function(function), words(words...)
    {
    }

    uint32_t Execute() override
    {
        std::apply([this](Words... w) { function(target, w...); }, words);
        return sizeof(*this);
    }

private:
    static_assert((std::is_trivially_copyable_v<Words> && ...), "captured words are plain data");

    Target* target;
    Function function;
    [[no_unique_address]] std::tuple<Words...> words;
};

static_assert(sizeof(RenderCallCommand<void>) == 12, "table, target and function");
