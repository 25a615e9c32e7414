#pragma once
// Render commands that call a {target, function} pair on the render thread, bare or with an argument
// record copied into the command when it is posted (so the poster may reuse its record at once), and the
// two commands that drive the main target and the loop's end. Each post writes the command into the
// render loop's open block; false when no block is open.
//
// A function is a plain function taking its target first; CallMember makes one from a member function,
// as the posters of virtual operations use it.
#include <cstdint>
#include <cstring>

#include "engine/render/BackBufferTarget.h"
#include "engine/render/RenderCommand.h"

class RenderLoop;

using RenderCall = void (*)(void* target);
using RenderRecordCall = void (*)(void* target, void* record);

template <typename T, void (T::*Method)()>
void CallMember(void* target)
{
    (static_cast<T*>(target)->*Method)();
}

template <typename T, void (T::*Method)(void*)>
void CallMemberWithRecord(void* target, void* record)
{
    (static_cast<T*>(target)->*Method)(record);
}

struct BoundRenderCall {
    void* target;
    RenderCall function;
};

struct BoundRecordCall {
    void* target;
    RenderRecordCall function;
};

class CallCommand final : public RenderCommand {
public:
    explicit CallCommand(const BoundRenderCall& call) : call(call) {}
    uint32_t Execute() override;

private:
    BoundRenderCall call;
};

// Calls with the address of the command's own copy of a Bytes-byte record.
template <uint32_t Bytes>
class RecordCallCommand final : public RenderCommand {
public:
    RecordCallCommand(const BoundRecordCall& call, const void* bytes) : call(call) { memcpy(record, bytes, Bytes); }
    uint32_t Execute() override
    {
        call.function(call.target, record);
        return sizeof(*this);
    }

private:
    BoundRecordCall call;
    uint32_t record[Bytes / 4];
};

using CallCommand12 = RecordCallCommand<12>;
using CallCommand16 = RecordCallCommand<16>;

// Resizes the main window target of the render loop's device with {width, height, mode}; nothing when
// there is no device or it has no target yet.
class ResizeMainTargetCommand final : public RenderCommand {
public:
    explicit ResizeMainTargetCommand(const BackBufferSize& size) : size(size) {}
    uint32_t Execute() override;

private:
    BackBufferSize size;
};

// The loop's last command: every queued render job runs, then the device gives the thread up.
class StopRenderLoopCommand final : public RenderCommand {
public:
    explicit StopRenderLoopCommand(RenderLoop* loop) : loop(loop) {}
    uint32_t Execute() override;

private:
    RenderLoop* loop;
};

static_assert(sizeof(CallCommand) == 12 && sizeof(CallCommand12) == 24 && sizeof(CallCommand16) == 28
                  && sizeof(ResizeMainTargetCommand) == 16 && sizeof(StopRenderLoopCommand) == 8,
              "the sizes the commands are posted and walked with");

bool PostCallCommand(RenderLoop* loop, const BoundRenderCall& call);
bool PostCallCommand12(RenderLoop* loop, const BoundRecordCall& call, const void* record);
bool PostCallCommand16(RenderLoop* loop, const BoundRecordCall& call, const void* record);
bool PostResizeMainTarget(RenderLoop* loop, const BackBufferSize& size);
bool PostStopRenderLoop(RenderLoop* loop);
