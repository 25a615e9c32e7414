/*
 * Runs script programs made of 16-bit words on an operand stack, one instruction or host call per
 * Step. Literals and variable references are pushed undecoded and turned into values when popped.
 * A call pops its arguments into a ScriptCallContext and then either opens a new ScriptFrame or
 * runs a host handler; Return deletes the frame and pushes its result for the caller. All VMs
 * share one list, through which a call finds exported functions of other VMs. A frame therefore
 * knows two VMs: vm runs it and lends its variables, codeOwner supplies the code and its tables.
 */
#include "game2/system/script/ScriptVM.h"

#include <cstring>
#include <new>

#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptMemory.h"

namespace {

// A function-local static is built at the first call, so a VM created during static initialisation
// still finds a constructed head.
GcNode& VmList()
{
    static GcNode head;
    return head;
}

// VMs, frames and host calls in flight all link with this one priority. Outermost depends on the
// first frame staying last in its list.
constexpr int32_t kNodePriority = 256;

// The bits are copied, not converted: 1.0f gives 0x3F800000. An operand keeps a float this way in
// its integer value field.
uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The low word comes first in the code: Join(0x5678, 0x1234) is 0x12345678.
uint32_t Join(uint16_t low, uint16_t high) { return uint32_t(low) | uint32_t(high) << 16; }

// Words of a literal instruction by its type code; 0 for types 6 and 7, which are no instruction.
uint32_t LiteralLength(uint16_t word)
{
    static const uint8_t kLengths[8] = {2, 2, 3, 5, 3, 2, 0, 0};
    return kLengths[word & 7];
}

// A string is true when it is not empty, so the text "0" is true while the number 0 is false.
bool IsTrue(const ScriptOperand& v)
{
    switch (v.type) {
    case kScriptInt64: return v.Long() != 0;
    case kScriptFloat: return BitsFloat(v.value) != 0.0f;
    case kScriptString: return v.text.Length() != 0;
    default: return v.value != 0;
    }
}

} // namespace

// ---- operand stack ----

bool ScriptOperandStack::PushRaw(const uint16_t* words, uint32_t n)
{
    if (!words || n < 2 || n > 5 || count >= kCapacity)
        return false;
    ScriptOperand& e = entries[count++];
    // Pop may hand all five words to Resolve, so the unused ones are zeroed and nothing of an
    // earlier entry shows through.
    std::memset(e.words, 0, sizeof e.words);
    std::memcpy(e.words, words, n * sizeof words[0]);
    e.type = kScriptRawOperand;
    return true;
}

// On a full stack the value is dropped without a report, whereas PushRaw answers false and
// StepInstruction then stops.
void ScriptOperandStack::PushTyped(uint8_t type, uint32_t value, uint32_t high)
{
    if (count >= kCapacity)
        return;
    ScriptOperand& e = entries[count++];
    e.type = type;
    e.value = value;
    e.high = high;
}

void ScriptOperandStack::PushText(const ScriptString& text)
{
    if (count >= kCapacity)
        return;
    ScriptOperand& e = entries[count++];
    e.type = kScriptString;
    e.text = text;
}

// Takes the top entry and decodes it if it is still raw. With evaluate false a variable reference
// comes back unread, as its instruction words; a literal is decoded either way. The entry is gone
// even when the answer is false.
bool ScriptOperandStack::Pop(ScriptOperand* out, bool evaluate)
{
    if (count == 0)
        return false;
    const ScriptOperand& e = entries[--count];
    if (e.type != kScriptRawOperand) {
        if (e.type > kScriptString)
            return false;
        *out = e;
        return true;
    }
    const uint16_t* w = e.words;
    if ((w[0] & 0xF000) == 0x4000) {
        out->type = kScriptInt32;
        out->high = 0;
        switch (w[0] & 7) {
        // Small literals are sign-extended and come out as int32: a low byte of 0xFF gives -1.
        // Variables popped further down keep their own int8 or int16 type.
        case kScriptInt8: out->value = uint32_t(int32_t(int8_t(w[1] & 0xFF))); return true;
        case kScriptInt16: out->value = uint32_t(int32_t(int16_t(w[1]))); return true;
        case kScriptInt32: out->value = Join(w[1], w[2]); return true;
        case kScriptInt64:
            out->type = kScriptInt64;
            out->value = Join(w[1], w[2]);
            out->high = Join(w[3], w[4]);
            return true;
        case kScriptFloat:
            out->type = kScriptFloat;
            out->value = Join(w[1], w[2]);
            return true;
        case kScriptString: {
            out->type = kScriptString;
            // An index outside the table (or no code owner) gives a null string, which no comparison
            // matches and which an assignment does not copy.
            const char* text = frame->codeOwner ? frame->codeOwner->StringAt(w[1]) : nullptr;
            out->text = ScriptString(text);
            return true;
        }
        default: return false;
        }
    }
    if (!evaluate) {
        *out = e;
        return true;
    }
    ScriptVarRef ref;
    // References resolve in the scope of the frame that owns this stack: the running VM's
    // variables, its host objects and the frame's locals.
    if (!ref.Resolve(frame->Scope(), w, 5))
        return false;
    out->type = ref.type;
    // For types narrower than 64 bits high stays 0 even for a negative value, so readers must
    // widen from the low 32 bits as signed, as PopLong does.
    out->high = 0;
    switch (ref.type) {
    case kScriptInt8: out->value = uint32_t(int32_t(ref.GetInt8())); break;
    case kScriptInt16: out->value = uint32_t(int32_t(ref.GetInt16())); break;
    case kScriptInt32: out->value = uint32_t(ref.GetInt32()); break;
    case kScriptInt64: {
        uint64_t v = uint64_t(ref.GetInt64());
        out->value = uint32_t(v);
        out->high = uint32_t(v >> 32);
        break;
    }
    case kScriptFloat: out->value = FloatBits(ref.GetFloat()); break;
    default: out->text = ref.GetText(); break;
    }
    return true;
}

// ---- frame ----

ScriptFrame::ScriptFrame(ScriptVM* running, ScriptVM* owner) : vm(running), codeOwner(owner), stack(this)
{
    locals.Setup(4, 4, 4, 4, 4);
}

// Because this is noexcept and may return null, a failed new yields a null pointer without running
// the constructor. The places that create frames check for it.
void* ScriptFrame::operator new(size_t size) noexcept
{
    return ScriptMemAlloc(size);
}

void ScriptFrame::operator delete(void* block)
{
    ScriptMemFree(block);
}

// The variables are those of the running VM and not of codeOwner: a function borrowed from another
// VM's image works on the caller's own variables and host objects.
ScriptVarScope ScriptFrame::Scope()
{
    return {&vm->OwnVars(), &vm->HostObjects(), &locals};
}

// Leaves the frame without code, so the next Step goes to Return, which answers 0 for the
// outermost frame.
void ScriptFrame::Reset()
{
    function = nullptr;
    pc = nullptr;
    wordIndex = 0;
    stack.Clear();
}

// Starts the frame's function at its first word with an empty stack. Arguments become locals,
// numbered separately for each type: (int32, float, int32) fills int32 local 0, float local 0 and
// int32 local 1. With a null call the numeric ones are set to 0 and the strings are left alone.
bool ScriptFrame::Begin(const ScriptCallContext* call)
{
    wordIndex = 0;
    stack.Clear();
    if (!function) {
        pc = nullptr;
        return false;
    }
    pc = function->Code();
    if (const uint16_t* types = function->ArgTypes()) {
        uint32_t perType[6] = {};
        for (uint32_t i = 0; i < function->argCount; ++i) {
            uint16_t type = types[i];
            // This also keeps the index into perType within its six counters.
            if (type > kScriptString)
                return false;
            int32_t k = int32_t(perType[type]++);
            switch (type) {
            case kScriptInt8: locals.Set<int8_t>(k, call ? call->ArgInt8(i) : 0); break;
            case kScriptInt16: locals.Set<int16_t>(k, call ? call->ArgInt16(i) : 0); break;
            case kScriptInt32: locals.Set<int32_t>(k, call ? call->ArgInt32(i) : 0); break;
            case kScriptInt64: locals.Set<int64_t>(k, call ? call->ArgInt64(i) : 0); break;
            case kScriptFloat: locals.Set<float>(k, call ? call->ArgFloat(i) : 0.0f); break;
            default:
                // String arrays never grow by a write: a fifth string argument is dropped.
                if (call)
                    locals.SetText(k, call->ArgText(i));
                break;
            }
        }
    }
    // The preset result: a function that ends without a return value hands 0 to its caller.
    returnSlot.type = kScriptInt32;
    returnSlot.value = 0;
    returnSlot.high = 0;
    return true;
}

// ---- VM ----

void* ScriptVM::operator new(size_t size) noexcept
{
    return ScriptMemAlloc(size);
}

void ScriptVM::operator delete(void* block)
{
    ScriptMemFree(block);
}

// Joins the shared list and makes the outermost frame, which Return never deletes. If that
// allocation fails, current stays null, and Step, the start methods and the push and pop helpers
// test for it.
ScriptVM::ScriptVM()
{
    LinkSorted(&VmList(), kNodePriority);
    if (auto* outer = new ScriptFrame(this, this)) {
        outer->LinkSorted(&frames, kNodePriority);
        current = outer;
    }
    ownVars.Setup(4, 4, 4, 4, 4);
    ownVars.enabled = 0;
}

ScriptVM::~ScriptVM()
{
    // Contexts of host calls still running belong to their callers' stacks: only their values go.
    while (GcNode* node = callsInFlight.Next()) {
        auto* call = static_cast<ScriptCallContext*>(node);
        call->ClearValues();
        call->Unlink();
    }
    flagBits.Release();
    for (uint32_t i = 0; i < hostObjects.count; ++i)
        ReleaseHostObject(hostObjects.entries[i]);
    ScriptMemFree(hostObjects.entries);
    current = nullptr;
    // The frame list head deletes every frame when it is destroyed; the base class unlinks this VM.
}

ScriptVM* ScriptVM::First()
{
    return static_cast<ScriptVM*>(VmList().Next());
}

// The stores were built by placement new in one raw block, so each is destroyed by hand before the
// block is freed. Their number is read from the descriptor, which must therefore stay alive and
// unchanged while it is bound.
void ScriptVM::ReleaseHostObject(ScriptHostObject& entry)
{
    if (entry.stores) {
        for (uint32_t i = 0; i < entry.desc->elementCount; ++i)
            entry.stores[i].~ScriptVarStore();
        ScriptMemFree(entry.stores);
    }
    entry = ScriptHostObject();
}

bool ScriptVM::BindHostObject(uint32_t index, const ScriptHostObjectDesc* desc)
{
    if (index >= 0x1000)
        return false; // instructions name objects by 12 bits
    // Grows the table to just fit the index: binding 5 into a table of 2 gives 6 entries, with 2
    // to 4 empty. The old block is freed without ReleaseHostObject, because the copied entries now
    // hold the same stores.
    if (index >= hostObjects.count) {
        auto* grown = static_cast<ScriptHostObject*>(ScriptMemAlloc((index + 1) * sizeof(ScriptHostObject)));
        if (!grown)
            return false;
        for (uint32_t i = 0; i <= index; ++i)
            new (&grown[i]) ScriptHostObject(i < hostObjects.count ? hostObjects.entries[i] : ScriptHostObject());
        ScriptMemFree(hostObjects.entries);
        hostObjects.entries = grown;
        hostObjects.count = index + 1;
    }
    hostObjects.enabled = 1;
    ScriptHostObject& entry = hostObjects.entries[index];
    // Binding an index again discards the variables of the object bound there before. A null
    // descriptor stops after that, leaving the entry empty.
    ReleaseHostObject(entry);
    if (!desc)
        return true;
    if (desc->elementCount) {
        auto* stores = static_cast<ScriptVarStore*>(ScriptMemAlloc(desc->elementCount * sizeof(ScriptVarStore)));
        if (!stores)
            return false;
        for (uint32_t i = 0; i < desc->elementCount; ++i) {
            new (&stores[i]) ScriptVarStore();
            const uint32_t* n = desc->reserveCounts;
            stores[i].Setup(n[0], n[1], n[2], n[3], n[4]);
        }
        entry.stores = stores;
    }
    // Stored last, so a failed allocation leaves the entry empty and not with a descriptor that
    // has no stores.
    entry.desc = desc;
    return true;
}

bool ScriptVM::SetUserWord(uint32_t i, uint32_t value)
{
    if (i >= 4)
        return false;
    userWords[i] = value;
    return true;
}

bool ScriptVM::Load(void* image, size_t size)
{
    if (!image) {
        program = nullptr;
        pendingHost = nullptr;
        return true;
    }
    // The image has to pass this check before its header is read as a ScriptProgramHeader.
    if (!ScriptPrepareImage(image, size)) {
        program = nullptr;
        return false;
    }
    // The program is used in place, not copied, so the image must stay in memory for as long as
    // the VM or a frame uses its code.
    program = static_cast<ScriptProgramHeader*>(image);
    // Function 0, if there is one, is made ready at once in the current frame; Step can run it
    // without a separate start call.
    if (current && program->Function(0)) {
        current->codeOwner = this;
        current->function = program->Function(0);
        current->Begin(nullptr);
    }
    return true;
}

// Compares names alone, not signatures, and takes the first match in table order. FindFunction
// matches against a whole call context instead.
const ScriptFunctionRecord* ScriptVM::FindFunctionByName(const char* name, bool exportedOnly) const
{
    if (!program || !name)
        return nullptr;
    for (uint32_t i = 0; i < program->functionCount; ++i) {
        const ScriptFunctionRecord* r = program->Function(i);
        if (r && (!exportedOnly || r->IsExported()) && r->Name() && std::strcmp(r->Name(), name) == 0)
            return r;
    }
    return nullptr;
}

const ScriptFunctionRecord* ScriptVM::FindFunction(const ScriptCallContext& call, bool exportedOnly) const
{
    if (!program)
        return nullptr;
    for (uint32_t i = 0; i < program->functionCount; ++i) {
        const ScriptFunctionRecord* r = program->Function(i);
        if (r && (!exportedOnly || r->IsExported()) && call.Matches(r))
            return r;
    }
    return nullptr;
}

// Turns a record, often from another VM's table, into a call context so that FindFunction can look
// for its counterpart here. A name too long for the context's buffer finds nothing.
const ScriptFunctionRecord* ScriptVM::FindFunctionLike(const ScriptFunctionRecord& pattern, bool exportedOnly) const
{
    ScriptCallContext call;
    if (!pattern.Name() || !call.InitFromRecord(pattern) || std::strlen(pattern.Name()) >= ScriptCallContext::kNameSize)
        return nullptr;
    return FindFunction(call, exportedOnly);
}

// Import numbers belong to the image the current code came from, so its owner's table is used and
// not necessarily this VM's.
const ScriptFunctionRecord* ScriptVM::ImportAt(uint32_t i) const
{
    const ScriptVM* owner = current && current->codeOwner ? current->codeOwner : this;
    return owner->program ? owner->program->Import(i) : nullptr;
}

bool ScriptVM::StartFirst()
{
    if (!current || !FunctionAt(0))
        return false;
    current->codeOwner = this;
    current->function = FunctionAt(0);
    pendingHost = nullptr;
    return current->Begin(nullptr);
}

bool ScriptVM::StartByName(const char* name)
{
    // Only the outermost frame may be given a new function this way; while a nested call is under
    // way the start is refused.
    if (!current || current->Caller())
        return false;
    const ScriptFunctionRecord* r = FindFunctionByName(name, true);
    if (!r)
        return false;
    current->codeOwner = this;
    current->function = r;
    pendingHost = nullptr;
    return current->Begin(nullptr);
}

// Finds the function in three stages: this VM's own functions, exported or not, then exported ones
// of the other VMs in list order, then the host commands. Refused while a nested call is under
// way.
bool ScriptVM::BeginCall(const ScriptCallContext& call)
{
    if (!current || current->Caller())
        return false;
    ScriptVM* owner = this;
    const ScriptFunctionRecord* r = FindFunction(call, false);
    for (GcNode* n = VmList().Next(); !r && n; n = n->Next()) {
        auto* other = static_cast<ScriptVM*>(n);
        if (other != this && (r = other->FindFunction(call, true)))
            owner = other;
    }
    // Drops a repeat request left by an earlier host call.
    status = 0;
    if (r) {
        pendingHost = nullptr;
        current->codeOwner = owner;
        current->function = r;
        return current->Begin(&call);
    }
    // A host command is not run here but kept in pendingHost, which the next Step serves before
    // any code.
    pendingHost = ScriptFunctionDef::Lookup(call);
    if (!pendingHost)
        return false;
    current->Reset();
    return true;
}

ScriptFrame* ScriptVM::Outermost() const
{
    GcNode* last = frames.Next();
    while (last && last->Next())
        last = last->Next();
    return static_cast<ScriptFrame*>(last);
}

void ScriptVM::Halt()
{
    ScriptFrame* outer = Outermost();
    // Deleting a frame takes it off the list, so Next moves on until the outermost one is first.
    // With no frames both sides are null and the loop does not start.
    while (frames.Next() != outer)
        delete frames.Next();
    current = outer;
    if (outer)
        outer->Reset();
    pendingHost = nullptr;
    status = 0;
}

// Moves by a signed distance; the unsigned sum wraps, so index 10 and -3 give 7. Any index outside
// the code sets pc to null, which Step treats as the end of the function, so a wild jump reads no
// memory.
void ScriptVM::Advance(ScriptFrame* frame, int32_t words)
{
    frame->wordIndex += uint32_t(words);
    frame->pc = frame->function && frame->function->Code() && frame->wordIndex < frame->function->codeLength
        ? frame->function->Code() + frame->wordIndex
        : nullptr;
}

// Does one unit of work. The answer is 1 when the VM can go on and 0 when there is nothing left to
// run or the pending host command failed.
int ScriptVM::Step()
{
    ScriptFrame* frame = current;
    if (!frame)
        return 0;
    if (pendingHost) {
        if (CallHost(pendingHost)) {
            // A handler that asks to be repeated keeps pendingHost, and its arguments are back on
            // the stack, so the next Step calls it again. Otherwise its result moves to
            // returnSlot, where the GetResult methods read it.
            if (!(status & kStatusRepeat)) {
                ScriptOperand result;
                if (frame->stack.Pop(&result, true))
                    frame->returnSlot = result;
                frame->stack.Clear();
                pendingHost = nullptr;
            }
            return 1;
        }
        PushInt(-1);
        pendingHost = nullptr;
        return 0;
    }
    // Running off the end of the code works as a return.
    if (!frame->pc || !frame->function || frame->wordIndex >= frame->function->codeLength)
        return Return();
    return StepInstruction(frame);
}

// The top four bits of the word choose the kind of instruction. Step has checked that at least one
// word is left; longer instructions compare their length with what remains.
int ScriptVM::StepInstruction(ScriptFrame* frame)
{
    const uint16_t* pc = frame->pc;
    uint32_t left = frame->function->codeLength - frame->wordIndex;
    uint16_t word = pc[0];
    switch (word & 0xF000) {
    case 0x4000:
    case 0x6000: {
        // A variable reference takes 4 words when bits 3 and 4 hold the value 2, otherwise 2
        // words: 0x6010 takes 4 and 0x6008 takes 2.
        uint32_t n = (word & 0xF000) == 0x4000 ? LiteralLength(word) : ((word >> 3) & 3) == 2 ? 4 : 2;
        // An instruction cut off by the end of the code leads to Stop below, so its words are not
        // read past the end.
        if (n == 0 || n > left || !frame->stack.PushRaw(pc, n))
            break;
        Advance(frame, int32_t(n));
        return 1;
    }
    case 0xA000:
        frame->stack.Clear();
        Advance(frame, 1);
        return 1;
    case 0xC000:
        return Return();
    case 0x2000:
        return StepCall(frame, pc, left);
    case 0x0000:
        return StepOperation(frame, word, left);
    default:
        break;
    }
    return Stop();
}

int ScriptVM::StepCall(ScriptFrame* frame, const uint16_t* pc, uint32_t left)
{
    // Bits 8 and 9 give the kind of call: 0 names a function in the code owner's table, 1 an
    // import, 2 a host object's callback. Kind 3 is refused.
    uint32_t kind = (pc[0] >> 8) & 3;
    if (kind == 3 || left < (kind == 2 ? 4u : 2u)) {
        return Stop();
    }
    ScriptVM* owner = frame->codeOwner;
    if (kind == 2) {
        uint32_t object = pc[2] & 0xFFF;
        // A host object that is not bound, or has no callback, makes the instruction do nothing.
        // The callback's outcome is not pushed either, so this kind leaves the stack as it was.
        if (hostObjects.enabled && hostObjects.entries && object < hostObjects.count) {
            const ScriptHostObjectDesc* desc = hostObjects.entries[object].desc;
            if (desc && desc->callback)
                desc->callback(this, int16_t(pc[1]), int16_t(pc[3]));
        }
        Advance(frame, 4);
        return 1;
    }
    const ScriptFunctionRecord* callee = nullptr;
    ScriptVM* calleeOwner = this;
    if (kind == 0) {
        const ScriptVM* tableOwner = owner ? owner : this;
        const ScriptFunctionRecord* record = tableOwner->FunctionAt(pc[1]);
        if (record) {
            // The running VM is searched first, even for code borrowed from another owner: its
            // exported function with a matching signature takes the place of the owner's. Only
            // without one is the owner's exported function called.
            callee = FindFunctionLike(*record, owner != this);
            if (!callee && owner && owner != this) {
                callee = owner->FindFunctionLike(*record, true);
                calleeOwner = owner;
            }
        }
        if (!callee) {
            return Stop();
        }
    } else {
        const ScriptFunctionRecord* record = owner && owner->program ? owner->program->Import(pc[1]) : nullptr;
        // Imports look at the other VMs' exported functions, where the first match in list order
        // wins, and then at the host commands.
        for (GcNode* n = VmList().Next(); record && !callee && n; n = n->Next()) {
            auto* other = static_cast<ScriptVM*>(n);
            if (other != this && (callee = other->FindFunctionLike(*record, true)))
                calleeOwner = other;
        }
        if (!callee) {
            ScriptFunctionDef* def = record ? ScriptFunctionDef::Lookup(*record) : nullptr;
            if (!def || !CallHost(def)) {
                // An unknown or failed host command does not stop the script: it receives -1 and
                // goes on behind the call.
                status &= ~kStatusRepeat;
                PushInt(-1);
            }
            // On a repeat the position stays on the call instruction, so the next Step runs the
            // same call with the arguments that CallHost pushed back.
            if (!(status & kStatusRepeat))
                Advance(frame, 2);
            return 1;
        }
    }
    // The caller moves past the call before the new frame takes over, so that after Return it
    // resumes behind it.
    Advance(frame, 2);
    ScriptFrame* next = CallScript(callee, calleeOwner);
    if (!next) {
        return Stop();
    }
    current = next;
    return 1;
}

int ScriptVM::StepOperation(ScriptFrame* frame, uint16_t word, uint32_t left)
{
    if (word >= 1 && word <= 39) {
        if (!RunOperation(word))
            return Stop();
        Advance(frame, 1);
        return 1;
    }
    ScriptOperand v;
    switch (word) {
    case 0x0101:
    case 0x0104:
    case 0x0106: {
        bool popped = frame->stack.Pop(&v, true);
        frame->stack.Clear();
        if (!popped)
            return Stop();
        // True skips three words, false goes on with the next: from index 20 they lead to 24 and
        // 21. The three words between have room for a two-word literal and a one-word jump.
        Advance(frame, IsTrue(v) ? 4 : 1);
        return 1;
    }
    case 0x0103:
    case 0x0107:
    case 0x010B: {
        bool popped = frame->stack.Pop(&v, true);
        frame->stack.Clear();
        // Integer literals pop as int32 and large results of PushInt as int64. A value still typed
        // int8 or int16, such as a small variable, is refused.
        if (!popped || (v.type != kScriptInt32 && v.type != kScriptInt64))
            return Stop();
        // The distance is data: computed modulo 2^32 so that any popped value is a defined move.
        Advance(frame, int32_t(v.value - 2u));
        return 1;
    }
    case 0x0108: {
        bool popped = frame->stack.Pop(&v, true);
        frame->stack.Clear();
        if (!popped)
            return Stop();
        frame->returnSlot = v;
        Advance(frame, 1);
        return Return();
    }
    case 0x0109: {
        if (left < 3 || frame->pc[1] > kScriptString)
            return Stop();
        // The second operand is the highest index, not the count: 7 reserves 8 locals of that
        // type.
        frame->locals.Reserve(uint8_t(frame->pc[1]), uint32_t(frame->pc[2]) + 1);
        Advance(frame, 3);
        return 1;
    }
    default:
        return Stop();
    }
}

// Ends a nested call. The caller becomes current before the push, so the result lands on its
// stack, and the frame is deleted last because its returnSlot is still being read. The outermost
// frame is kept and 0 answered, which leaves its result readable.
int ScriptVM::Return()
{
    ScriptFrame* frame = current;
    if (!frame || !frame->Caller())
        return 0;
    current = frame->Caller();
    PushSlot(frame->returnSlot);
    delete frame;
    return 1;
}

void ScriptVM::PushSlot(const ScriptOperand& slot)
{
    switch (slot.type) {
    case kScriptInt8:
    case kScriptInt16:
    case kScriptInt32: PushInt(int32_t(slot.value)); break;
    case kScriptInt64: PushLong(slot.Long()); break;
    case kScriptFloat: PushFloat(BitsFloat(slot.value)); break;
    case kScriptString: PushText(slot.text); break;
    default: break;
    }
}

ScriptFrame* ScriptVM::CallScript(const ScriptFunctionRecord* record, ScriptVM* owner)
{
    ScriptCallContext call;
    if (!record || !current || !call.InitFromRecord(*record))
        return nullptr;
    // Arguments were pushed left to right, so the last one is on top and the loop runs backwards.
    for (uint32_t i = record->argCount; i-- > 0;) {
        bool stored = true;
        switch (call.ArgType(i)) {
        case kScriptInt8: stored = call.SetArgInt8(i, int8_t(PopInt())); break;
        case kScriptInt16: stored = call.SetArgInt16(i, int16_t(PopInt())); break;
        case kScriptInt32: stored = call.SetArgInt32(i, PopInt()); break;
        case kScriptInt64: stored = call.SetArgInt64(i, PopLong()); break;
        case kScriptFloat: stored = call.SetArgFloat(i, PopFloat()); break;
        case kScriptString: stored = call.SetArgText(i, PopText()); break;
        default: return nullptr;
        }
        (void)stored; // a value object that cannot be had reads as 0 in the callee
    }
    // The frame runs on this VM even when the code belongs to another owner. It is linked and
    // begun here, but StepCall makes it current.
    auto* frame = new ScriptFrame(this, owner);
    if (!frame)
        return nullptr;
    frame->LinkSorted(&frames, kNodePriority);
    frame->function = record;
    frame->Begin(&call);
    return frame;
}

bool ScriptVM::CallHost(ScriptFunctionDef* def)
{
    if (!def)
        return false;
    ScriptCallContext call;
    call.InitFromContext(def->Signature());
    // The context lives on the C++ stack and is linked while the handler runs, so that the VM's
    // destructor can find it. From here on there is no early return: every path has to reach the
    // clearing and unlinking at the end.
    call.LinkSorted(&callsInFlight, kNodePriority);
    call.vm = this;
    bool ok = true;
    for (uint32_t i = call.ArgCount(); ok && i-- > 0;) {
        switch (call.ArgType(i)) {
        case kScriptInt8: call.SetArgInt8(i, int8_t(PopInt())); break;
        case kScriptInt16: call.SetArgInt16(i, int16_t(PopInt())); break;
        case kScriptInt32: call.SetArgInt32(i, PopInt()); break;
        case kScriptInt64: call.SetArgInt64(i, PopLong()); break;
        case kScriptFloat: call.SetArgFloat(i, PopFloat()); break;
        case kScriptString: call.SetArgText(i, PopText()); break;
        default: ok = false; break;
        }
    }
    if (ok && call.ResultType() > kScriptString)
        ok = false;
    if (ok) {
        // A preset result, for a handler that succeeds without setting one.
        if (ScriptValue* result = call.ResultValue()) {
            if (call.ResultType() == kScriptString)
                result->SetText("");
            else
                result->SetInt32(0);
        }
        ok = def->Handler() && def->Handler()(call);
    }
    if (ok && call.Repeat()) {
        // The arguments go back in their original order, so the repeated call pops the same ones
        // again.
        for (uint32_t i = 0; i < call.ArgCount(); ++i) {
            const ScriptValue* v = call.Arg(i);
            switch (call.ArgType(i)) {
            case kScriptInt8: PushInt(v ? v->GetInt8() : 0); break;
            case kScriptInt16: PushInt(v ? v->GetInt16() : 0); break;
            case kScriptInt32: PushInt(v ? v->GetInt32() : 0); break;
            case kScriptInt64: PushLong(v ? v->GetInt64() : 0); break;
            case kScriptFloat: PushFloat(v ? v->GetFloat() : 0.0f); break;
            default: PushText(v ? v->GetString() : ScriptString("")); break;
            }
        }
        status |= kStatusRepeat;
    } else if (ok) {
        status &= ~kStatusRepeat;
        const ScriptValue* r = call.result;
        switch (call.ResultType()) {
        case kScriptInt8: PushInt(r ? r->GetInt8() : 0); break;
        case kScriptInt16: PushInt(r ? r->GetInt16() : 0); break;
        case kScriptInt32: PushInt(r ? r->GetInt32() : 0); break;
        case kScriptInt64: PushLong(r ? r->GetInt64() : 0); break;
        case kScriptFloat: PushFloat(r ? r->GetFloat() : 0.0f); break;
        default: PushText(r ? r->GetString() : ScriptString("0.000")); break;
        }
    }
    call.ClearValues();
    if (call.IsLinked())
        call.Unlink();
    return ok;
}

// Picks the type from the value: 100 is stored as int8, 300 as int16 and 70000 as int64, not
// int32. The high half repeats the sign, so Long reads a negative value correctly.
void ScriptVM::PushInt(int32_t value)
{
    if (!current)
        return;
    uint8_t type = value >= -128 && value <= 127 ? kScriptInt8
        : value >= -32768 && value <= 32767      ? kScriptInt16
                                                 : kScriptInt64;
    current->stack.PushTyped(type, uint32_t(value), value < 0 ? 0xFFFFFFFFu : 0);
}

void ScriptVM::PushLong(int64_t value)
{
    if (current)
        current->stack.PushTyped(kScriptInt64, uint32_t(uint64_t(value)), uint32_t(uint64_t(value) >> 32));
}

void ScriptVM::PushFloat(float value)
{
    if (current)
        current->stack.PushTyped(kScriptFloat, FloatBits(value), 0);
}

void ScriptVM::PushText(const ScriptString& value)
{
    if (current)
        current->stack.PushText(value);
}

// Converts whatever is on top: a float through ScriptFloatToInt32, a string to its length, an
// int64 to its low 32 bits. An empty stack reads as 0, so missing arguments become zeros.
int32_t ScriptVM::PopInt()
{
    ScriptOperand v;
    if (!current || !current->stack.Pop(&v, true))
        return 0;
    switch (v.type) {
    case kScriptFloat: return ScriptFloatToInt32(BitsFloat(v.value));
    case kScriptString: return int32_t(v.text.Length());
    default: return int32_t(v.value);
    }
}

int64_t ScriptVM::PopLong()
{
    ScriptOperand v;
    if (!current || !current->stack.Pop(&v, true))
        return 0;
    switch (v.type) {
    case kScriptInt64: return v.Long();
    case kScriptFloat: return ScriptFloatToInt64(BitsFloat(v.value));
    case kScriptString: return int64_t(v.text.Length());
    // Widened from 32 bits, as high may be 0: an int8 variable of -1 is held as 0xFFFFFFFF with
    // high 0 and still gives -1.
    default: return int64_t(int32_t(v.value));
    }
}

float ScriptVM::PopFloat()
{
    ScriptOperand v;
    if (!current || !current->stack.Pop(&v, true))
        return 0.0f;
    switch (v.type) {
    case kScriptInt64: return ScriptInt64ToFloat(v.Long());
    case kScriptFloat: return BitsFloat(v.value);
    case kScriptString: return float(int32_t(v.text.Length()));
    default: return float(int32_t(v.value));
    }
}

// Numbers are turned into text; an empty stack gives a default-built string.
ScriptString ScriptVM::PopText()
{
    ScriptOperand v;
    ScriptString text;
    if (!current || !current->stack.Pop(&v, true))
        return text;
    switch (v.type) {
    case kScriptFloat: text.AssignFloat(BitsFloat(v.value)); break;
    case kScriptString: return v.text;
    default: text.AssignInt(int32_t(v.value)); break;
    }
    return text;
}

// Reads the current frame's returnSlot without consuming it, so the result can be fetched
// repeatedly and as different types. A string counts as its length, and 0 is answered when there
// is no frame.
template <typename T>
T ScriptVM::Result() const
{
    if (!current)
        return T(0);
    const ScriptOperand& slot = current->returnSlot;
    switch (slot.type) {
    case kScriptInt64: return ScriptConvert<T>(slot.Long());
    case kScriptFloat: return ScriptConvert<T>(BitsFloat(slot.value));
    case kScriptString: return ScriptConvert<T>(int32_t(slot.text.Length()));
    default: return ScriptConvert<T>(int32_t(slot.value));
    }
}

float ScriptVM::GetResultFloat() const { return Result<float>(); }
int64_t ScriptVM::GetResultInt64() const { return Result<int64_t>(); }
int32_t ScriptVM::GetResultInt32() const { return Result<int32_t>(); }
int16_t ScriptVM::GetResultInt16() const { return Result<int16_t>(); }
int8_t ScriptVM::GetResultInt8() const { return Result<int8_t>(); }

ScriptString ScriptVM::GetResultText() const
{
    ScriptString text;
    if (!current)
        return text;
    const ScriptOperand& slot = current->returnSlot;
    switch (slot.type) {
    case kScriptFloat: text.AssignFloat(BitsFloat(slot.value)); break;
    case kScriptString: return slot.text;
    default: text.AssignInt(int32_t(slot.value)); break;
    }
    return text;
}
