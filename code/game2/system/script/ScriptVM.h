#pragma once
// The script virtual machine: a stack machine that runs the functions of a loaded program one instruction
// per step. Each script call gets a frame with its own locals and an 18-entry operand stack; literals and
// variable references are pushed raw and evaluated when popped. Anything a step cannot execute (a word of
// no instruction, a truncated instruction, a callee that exists nowhere, an over- or underflowing stack)
// stops the VM: the step returns 0 and the VM is left on its outermost frame, ready to be started again.
#include <cstdint>

#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptFlags.h"
#include "game2/system/script/ScriptFunctionDef.h"
#include "game2/system/script/ScriptHostObject.h"
#include "game2/system/script/ScriptProgram.h"
#include "game2/system/script/ScriptString.h"
#include "game2/system/script/ScriptVarRef.h"
#include "game2/system/script/ScriptVarStore.h"
#include "libsrc2/ravav/data/GcNode.h"

class ScriptVM;
class ScriptFrame;

constexpr uint8_t kScriptRawOperand = 255;

struct ScriptOperand {
    uint16_t words[5] = {};
    uint8_t type = kScriptInt32;
    uint32_t value = 0; // int8, int16, int32, float bits, or the low half of an int64
    uint32_t high = 0;
    ScriptString text;

    int64_t Long() const { return int64_t(uint64_t(high) << 32 | value); }
};

class ScriptOperandStack {
public:
    static constexpr uint32_t kCapacity = 18;

    explicit ScriptOperandStack(ScriptFrame* owner) : frame(owner) {}
    virtual ~ScriptOperandStack() = default;

    // Takes the top entry off and copies it to out, evaluating raw literals, and raw variable references
    // when evaluate is on. False on an empty stack, a literal of type 6 or 7, or a reference that does not
    // resolve.
    bool Pop(ScriptOperand* out, bool evaluate);
    // Copies 2 to 5 instruction words as a raw entry; false for another count or a full stack.
    bool PushRaw(const uint16_t* words, uint32_t count);
    // Typed pushes; dropped on a full stack.
    void PushTyped(uint8_t type, uint32_t value, uint32_t high);
    void PushText(const ScriptString& text);
    void Clear() { count = 0; }
    uint32_t Count() const { return count; }
    const ScriptOperand& Top() const { return entries[count - 1]; }

private:
    ScriptFrame* frame;
    ScriptOperand entries[kCapacity];
    uint32_t count = 0;
};

class ScriptFrame : public GcNode {
public:
    ScriptFrame(ScriptVM* running, ScriptVM* owner);
    ~ScriptFrame() override = default;

    // Binds nothing to the frame; no pc.
    void Reset();
    // Starts function at its first word, copying the context's arguments into locals by declared type.
    bool Begin(const ScriptCallContext* call);
    // The frame that called this one, or null for the outermost frame.
    ScriptFrame* Caller() const { return static_cast<ScriptFrame*>(Next()); }
    bool HasRunPastCode() const { return !function || wordIndex >= function->codeLength; }
    ScriptVarScope Scope();

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    ScriptVM* vm;
    ScriptVM* codeOwner;
    ScriptVarStore locals;
    const ScriptFunctionRecord* function = nullptr;
    const uint16_t* pc = nullptr;
    uint32_t wordIndex = 0;
    ScriptOperandStack stack;
    ScriptOperand returnSlot;
};

class ScriptVM : public GcNode {
public:
    static constexpr uint32_t kStatusRepeat = 1;

    ScriptVM();
    ~ScriptVM() override;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

    // Checks (and on first load converts) the image of size bytes and starts its function 0 in the current
    // frame. Null clears the program and the pending host function (true). False for a bad image, which is
    // left untouched; the VM then has no program.
    bool Load(void* image, size_t size);

    const ScriptFunctionRecord* FindFunctionByName(const char* name, bool exportedOnly) const;
    const ScriptFunctionRecord* FindFunction(const ScriptCallContext& call, bool exportedOnly) const;
    const ScriptFunctionRecord* FindFunctionLike(const ScriptFunctionRecord& pattern, bool exportedOnly) const;
    const ScriptFunctionRecord* FunctionAt(uint32_t i) const { return program ? program->Function(i) : nullptr; }
    // Import i of the program whose code is running.
    const ScriptFunctionRecord* ImportAt(uint32_t i) const;
    const char* StringAt(uint32_t i) const { return program ? program->String(i) : nullptr; }
    uint32_t StringCount() const { return program ? program->stringCount : 0; }
    const ScriptProgramHeader* Program() const { return program; }

    bool BeginCall(const ScriptCallContext& call);
    bool StartFirst();
    bool StartByName(const char* name);
    // 1 while the VM has work, 0 when it has finished or stopped.
    int Step();

    void PushInt(int32_t value);
    void PushLong(int64_t value);
    void PushFloat(float value);
    void PushText(const ScriptString& value);
    int32_t PopInt();
    int64_t PopLong();
    float PopFloat();
    ScriptString PopText();

    // A new frame for record (code from owner's program), its arguments popped from the current stack;
    // null when the signature cannot be passed (over 18 arguments, a type above 5) or no memory.
    ScriptFrame* CallScript(const ScriptFunctionRecord* record, ScriptVM* owner);
    int Return();
    bool CallHost(ScriptFunctionDef* def);

    // The operations 1 to 39, each run by the step on the current frame's operand stack: it pops its
    // operands (the right one first), pushes at most one result and never reports to the script. An operand
    // pair an operation does not accept, or an operand reference that does not resolve, is consumed and
    // nothing is pushed. The step advances one word after each.
    void OpNop();
    void OpNeg();
    void OpNot();
    void OpBitNot();
    void OpMul();
    void OpDiv();
    void OpAdd();
    void OpSub();
    void OpLess();
    void OpLessEqual();
    void OpGreater();
    void OpGreaterEqual();
    void OpEqual();
    void OpNotEqual();
    void OpBitAnd();
    void OpBitXor();
    void OpBitOr();
    void OpLogicalAnd();
    void OpLogicalOr();
    void OpAssign();
    void OpMulAssign();
    void OpDivAssign();
    void OpAddAssign();
    void OpSubAssign();
    void OpAndAssign();
    void OpXorAssign();
    void OpOrAssign();
    void OpPreIncrement();
    void OpPreDecrement();
    void OpPostIncrement();
    void OpPostDecrement();
    void OpShiftLeftLogical();
    void OpShiftRightLogical();
    void OpShiftLeft();
    void OpShiftRight();
    void OpShiftLeftLogicalAssign();
    void OpShiftRightLogicalAssign();
    void OpShiftLeftAssign();
    void OpShiftRightAssign();

    ScriptString GetResultText() const;
    float GetResultFloat() const;
    int64_t GetResultInt64() const;
    int32_t GetResultInt32() const;
    int16_t GetResultInt16() const;
    int8_t GetResultInt8() const;

    static ScriptVM* First();
    ScriptFrame* CurrentFrame() const { return current; }
    ScriptVarStore& OwnVars() { return ownVars; }
    ScriptHostObjectTable& HostObjects() { return hostObjects; }
    // Binds desc to host-object entry index (the table grows to hold it and is enabled): the entry's old
    // stores are freed and one store per element is made with desc's counts. Null desc only frees. False
    // when memory cannot be had; the entry is then left empty.
    bool BindHostObject(uint32_t index, const ScriptHostObjectDesc* desc);
    bool TestFlag(uint16_t flag) const { return ScriptTestFlag(flagBits, flag); }
    bool SetFlag(uint16_t flag, int value) { return ScriptSetFlag(flagBits, flag, value); }
    ScriptFlagBits& FlagBits() { return flagBits; }
    uint32_t UserWord(uint32_t i) const { return i < 4 ? userWords[i] : 0; }
    bool SetUserWord(uint32_t i, uint32_t value);
    uint32_t Status() const { return status; }

private:
    // Drops every frame but the outermost, which keeps its return slot and loses its function.
    void Halt();
    void ReleaseHostObject(ScriptHostObject& entry);
    int Stop()
    {
        Halt();
        return 0;
    }
    ScriptFrame* Outermost() const;
    int StepInstruction(ScriptFrame* frame);
    int StepCall(ScriptFrame* frame, const uint16_t* pc, uint32_t left);
    int StepOperation(ScriptFrame* frame, uint16_t word, uint32_t left);
    // Runs operation number (1 to 39); false, with nothing popped, when the operand stack holds fewer
    // entries than the operation takes, which stops the VM like any other underflow.
    bool RunOperation(uint16_t number);
    void Advance(ScriptFrame* frame, int32_t words);
    void PushSlot(const ScriptOperand& slot);
    template <typename T>
    T Result() const;

    ScriptHostObjectTable hostObjects;
    ScriptVarStore ownVars;
    ScriptFlagBits flagBits;
    ScriptProgramHeader* program = nullptr;
    ScriptFunctionDef* pendingHost = nullptr;
    GcNode frames;
    ScriptFrame* current = nullptr;
    uint32_t status = 0;
    uint32_t userWords[4] = {};
    GcNode callsInFlight;
};
