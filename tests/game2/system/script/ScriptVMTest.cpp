/*
 * Assembles small script programs word by word, loads them into a ScriptVM and checks the machine
 * step by step. Step reports 1 while a run goes on and 0 once it has ended, so a test either
 * counts steps with RunToEnd or stops between two of them to look at the current frame's word
 * index, operand stack and locals. Results are read afterwards through the GetResult calls. Tests
 * of host calls use HostFixture, which registers functions by name and signature before a program
 * imports them. The repeat counter and the callback log are globals, reset before use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "game2/system/script/ScriptVM.h"
#include "support/ScriptAssembler.h"

namespace {

// Steps until the VM reports 0, at most limit times; the count of steps that returned 1.
int RunToEnd(ScriptVM& vm, int limit = 1000)
{
    // The step that reports 0 is not counted, so a program whose last instruction is the outermost
    // return gives one less than its number of executed instructions. The limit keeps a program
    // that loops from hanging the test.
    int steps = 0;
    while (steps < limit && vm.Step())
        ++steps;
    return steps;
}

struct LoadedVM {
    // Loading can fail without a throw, so tests assert on loaded before they step.
    explicit LoadedVM(const ScriptAssembler& a, ScriptByteOrder order = ScriptByteOrder::Host) : image(a.Build(order))
    {
        loaded = vm.Load(image.data(), image.size());
    }
    // The image is declared before the VM and is therefore destroyed after it, so the bytes passed
    // to Load stay valid for the VM's whole life.
    std::vector<uint8_t> image;
    ScriptVM vm;
    bool loaded = false;
};


TEST(ScriptVM, PushIntPicksTheNarrowestOfInt8Int16Int64)
{
    // The cases sit on both sides of each limit: 127 is still an int8 and 128 an int16, while
    // 32768 goes straight to int64 because int32 is never picked.
    const struct {
        int32_t value;
        uint8_t type;
    } cases[] = {
        {100000, kScriptInt64}, {200, kScriptInt16}, {-5, kScriptInt8}, {127, kScriptInt8}, {-128, kScriptInt8},
        {128, kScriptInt16}, {-32768, kScriptInt16}, {32768, kScriptInt64}, {INT32_MIN, kScriptInt64},
    };
    ScriptVM vm;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        vm.PushInt(c.value);
        EXPECT_EQ(vm.CurrentFrame()->stack.Top().type, c.type);
        // The pop also empties the stack again, so the next case finds its own push on top.
        EXPECT_EQ(vm.PopLong(), int64_t(c.value));
    }
}

TEST(ScriptVM, TypedPopsConvertAndStackLimitsHold)
{
    ScriptVM vm;
    vm.PushFloat(-2.75f);
    // The fraction is cut toward zero; rounding down would give -3.
    EXPECT_EQ(vm.PopInt(), -2);
    vm.PushText(ScriptString("four"));
    // A text read as a number gives its length, and "four" has four characters.
    EXPECT_EQ(vm.PopLong(), 4);
    vm.PushLong(0x100000005LL);
    EXPECT_EQ(vm.PopInt(), 5);
    vm.PushLong(0x100000005LL);
    // The text of an int64 is made from its low 32 bits as well, so the 2^32 part is lost here
    // just as in PopInt.
    EXPECT_STREQ(vm.PopText().CStr(), "5");
    vm.PushFloat(1.5f);
    EXPECT_STREQ(vm.PopText().CStr(), "1.500");
    // An empty stack gives zero values, never a read outside the stack.
    EXPECT_EQ(vm.PopInt(), 0);
    EXPECT_EQ(vm.PopFloat(), 0.0f);
    EXPECT_EQ(vm.PopText().Length(), 0u);
    // A full stack drops typed pushes.
    for (int i = 0; i < 25; ++i)
        vm.PushInt(i);
    // The stack has 18 slots, which take 0 to 17. The remaining seven pushes leave no trace, so
    // the top is 17 and not 24.
    EXPECT_EQ(vm.CurrentFrame()->stack.Count(), 18u);
    EXPECT_EQ(vm.PopInt(), 17);
}

TEST(ScriptVM, ConditionalSkipTestsTheTruthOfItsOperand)
{
    const struct {
        const char* text;
        uint32_t landing;
    } cases[] = {{"", 3}, {"a", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptAssembler a;
        uint16_t s = a.AddString(c.text);
        // The string push fills words 0 and 1, the skip is word 2 and the jump with its distance
        // fills words 3 to 5. An empty string is false and execution goes on at the jump, word 3;
        // a non-empty one passes over the jump to word 6.
        a.AddFunction("Main").code.String(s).Skip().JumpTo(20).Int8(1).Int8(2).Int8(3);
        LoadedVM l(a);
        ASSERT_TRUE(l.loaded);
        EXPECT_EQ(l.vm.Step(), 1); // push
        EXPECT_EQ(l.vm.Step(), 1); // skip
        EXPECT_EQ(l.vm.CurrentFrame()->wordIndex, c.landing);
    }
}

TEST(ScriptVM, JumpMovesFromTheLiteralThatPrecedesIt)
{
    ScriptAssembler a;
    ScriptCode& code = a.AddFunction("Main").code;
    // The literal fills words 0 and 1 and the jump is word 2. The statement ends that follow are
    // there so that the landing is still inside the code.
    code.Int16(10).Word(0x0107);
    for (int i = 0; i < 10; ++i)
        code.EndStatement();
    // The image is built in the other byte order, so literal and jump word only work if loading
    // has put them right.
    LoadedVM l(a, ScriptByteOrder::Swapped);
    ASSERT_TRUE(l.loaded);
    l.vm.Step();
    l.vm.Step();
    // The distance counts from two words before the jump word, which is where an int16 literal
    // starts: 2 + 10 - 2 = 10.
    EXPECT_EQ(l.vm.CurrentFrame()->wordIndex, 2u + 8u);
    // The code pointer and the word index are two views of one position and must move together.
    EXPECT_EQ(l.vm.CurrentFrame()->pc, l.vm.FunctionAt(0)->Code() + 10);
}

// The distance is any 32-bit value from the data: the move wraps modulo 2^32 instead of overflowing, and
// a landing outside the code ends the function.
TEST(ScriptVM, JumpOfAnyDistanceWrapsAndEndsOutsideTheCode)
{
    const struct {
        int64_t distance; // an int32 literal (3 words) when it fits, else an int64 one (5 words)
        uint32_t landing;
    } cases[] = {
        {INT32_MIN, 0x80000001u},
        {INT32_MIN + 1, 0x80000002u},
        {INT32_MAX, 0x80000000u},
        {0x180000000LL, 0x80000003u}, // an int64 counts by its low 32 bits
        {1, 2u},                      // back onto the literal's last word
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        ScriptAssembler a;
        ScriptCode& code = a.AddFunction("Main").code;
        // A distance that survives the cast to int32 and back fits the short literal. 0x180000000
        // does not: its low half reads as a negative int32.
        if (c.distance == int64_t(int32_t(c.distance)))
            code.Int32(int32_t(c.distance));
        else
            code.Int64(c.distance);
        code.Word(0x0103).EndStatement();
        LoadedVM l(a);
        ASSERT_TRUE(l.loaded);
        EXPECT_EQ(l.vm.Step(), 1); // push
        EXPECT_EQ(l.vm.Step(), 1); // jump
        // The landing is the index of the jump word plus the distance minus 2, modulo 2^32. After
        // an int32 literal the jump is word 3, so INT32_MAX gives 0x7FFFFFFF + 1 = 0x80000000;
        // after an int64 literal it is word 5, so a low half of 0x80000000 gives 0x80000003.
        EXPECT_EQ(l.vm.CurrentFrame()->wordIndex, c.landing);
        // The far landings lie outside this short code, so the pointer is null and the next step
        // ends the run. Landing 2 is inside and is not stepped further.
        if (c.landing > 0x10000u) {
            EXPECT_EQ(l.vm.CurrentFrame()->pc, nullptr);
            EXPECT_EQ(l.vm.Step(), 0); // the outermost frame returns
        }
    }
}

TEST(ScriptVM, CallsReturnValuesToTheCaller)
{
    ScriptAssembler a;
    // Main returns what Callee returns: its int32 argument, declared as an int64 result.
    ScriptAsmFunction& main = a.AddFunction("Main", kScriptInt32);
    main.code.Int32(100000).Call(1).ReturnValue();
    ScriptAsmFunction& callee = a.AddFunction("Callee", kScriptInt64, {kScriptInt32});
    // Store 3 at index 0 is the callee's first argument.
    callee.code.Var(kScriptInt32, 3, 0).ReturnValue();
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);
    EXPECT_EQ(RunToEnd(l.vm), 4); // push, call, push, return to Main
    EXPECT_EQ(l.vm.GetResultInt64(), 100000);
    EXPECT_EQ(l.vm.CurrentFrame()->Caller(), nullptr);

    ScriptAssembler b;
    // Silent returns no value, yet Main's return needs an operand. The checks below show that the
    // caller gets a single 0 pushed in its place.
    b.AddFunction("Main").code.Call(1).ReturnValue();
    b.AddFunction("Silent").code.EndStatement();
    LoadedVM m(b);
    ASSERT_TRUE(m.loaded);
    EXPECT_EQ(m.vm.Step(), 1); // call
    EXPECT_EQ(m.vm.Step(), 1); // end of statement
    EXPECT_EQ(m.vm.Step(), 1); // runs past its code: returns
    ASSERT_EQ(m.vm.CurrentFrame()->stack.Count(), 1u);
    EXPECT_EQ(m.vm.CurrentFrame()->stack.Top().value, 0u);
    EXPECT_EQ(RunToEnd(m.vm), 0); // Main's return ends the run
    EXPECT_EQ(m.vm.GetResultInt32(), 0);
}

TEST(ScriptVM, FifthStringArgumentIsDropped)
{
    ScriptAssembler a;
    ScriptCode& code = a.AddFunction("Main").code;
    for (const char* t : {"a", "b", "c", "d", "e"})
        code.String(a.AddString(t));
    code.Call(1);
    a.AddFunction("Take", kScriptInt32, std::vector<uint16_t>(5, kScriptString)).code.EndStatement();
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);
    // Five string pushes and the call make six steps, after which the VM stands at the start of
    // Take.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(l.vm.Step(), 1);
    ScriptFrame* frame = l.vm.CurrentFrame();
    ASSERT_NE(frame->Caller(), nullptr);
    // The locals have room for four texts. The fifth argument is left out without stopping the
    // call, and the first four keep their order.
    EXPECT_EQ(frame->locals.texts.count, 4u);
    EXPECT_STREQ(frame->locals.Text(0)->CStr(), "a");
    EXPECT_STREQ(frame->locals.Text(3)->CStr(), "d");
}

TEST(ScriptVM, ImportOfAnotherVMsExportUsesItsStringsAndTheRunningVMsVariables)
{
    ScriptAssembler lib;
    lib.AddString("from library");
    // String 0 exists in both programs with different text, so the result shows whose table was
    // used.
    lib.AddFunction("Text", kScriptString, {}, true).code.String(0).ReturnValue();
    lib.AddFunction("Own", kScriptInt32, {}, true).code.Var(kScriptInt32, 0, 1).ReturnValue();
    LoadedVM library(lib);
    ASSERT_TRUE(library.loaded);
    // The same variable holds 5 in the library and 77 in the caller, which tells the two stores
    // apart.
    library.vm.OwnVars().Set<int32_t>(1, 5);

    for (uint16_t which : {0, 1}) {
        ScriptAssembler app;
        app.AddString("from caller");
        app.AddFunction("Main", kScriptString).code.CallImport(0).ReturnValue();
        if (which == 0)
            app.AddImport("Text", kScriptString);
        else
            app.AddImport("Own", kScriptInt32);
        LoadedVM caller(app);
        ASSERT_TRUE(caller.loaded);
        caller.vm.OwnVars().Set<int32_t>(1, 77);
        RunToEnd(caller.vm);
        if (which == 0) {
            EXPECT_STREQ(caller.vm.GetResultText().CStr(), "from library");
        } else {
            // Main is declared to return a string, yet the number arrives as 77. Had it been
            // turned into text on the way, it would read as its length, 2.
            EXPECT_EQ(caller.vm.GetResultInt32(), 77);
        }
    }
}


int g_repeatCalls = 0;

// The return value tells the VM whether the call worked; the result itself travels in the context.
bool AddOne(ScriptCallContext& call) { return call.SetResultInt32(call.ArgInt32(0) + 1); }
bool Untouched(ScriptCallContext&) { return true; }
bool Fails(ScriptCallContext&) { return false; }
// Asks for a repeat on the first call only, so the second call lets the script go on. SetUp must
// zero the counter, or no repeat would be requested.
bool RepeatOnce(ScriptCallContext& call)
{
    call.SetRepeat(++g_repeatCalls == 1);
    return call.SetResultInt32(call.ArgInt32(0) * 2);
}

struct HostFixture : ::testing::Test {
    void SetUp() override
    {
        g_repeatCalls = 0;
        ScriptCallContext sig;
        // The first letter of a signature is the result and the rest are arguments: "II" takes an
        // int32 and returns one, "T" takes nothing and returns a text.
        sig.InitFromSignature("VmtAddOne", "II");
        ScriptFunctionDef::Create(AddOne, sig);
        sig.InitFromSignature("VmtUntouched", "T");
        ScriptFunctionDef::Create(Untouched, sig);
        sig.InitFromSignature("VmtFails", "I");
        ScriptFunctionDef::Create(Fails, sig);
        sig.InitFromSignature("VmtRepeat", "II");
        ScriptFunctionDef::Create(RepeatOnce, sig);
    }
    void TearDown() override
    {
        // Host functions are registered by name outside any VM, so they are removed here to keep
        // later tests from finding them.
        for (const char* n : {"VmtAddOne", "VmtUntouched", "VmtFails", "VmtRepeat"})
            ScriptFunctionDef::RemoveByName(n);
    }
};


TEST_F(HostFixture, ImportsReachHostFunctionsOrPushMinusOne)
{
    const struct {
        const char* name;
        uint16_t result;
        std::vector<uint16_t> args;
        const char* expected;
    } cases[] = {
        {"VmtAddOne", kScriptInt32, {kScriptInt32}, "42"},
        {"VmtUntouched", kScriptString, {}, ""},
        {"VmtFails", kScriptInt32, {}, "-1"},
        {"VmtMissing", kScriptInt32, {}, "-1"},
        {"VmtAddOne", kScriptInt32, {kScriptFloat}, "-1"}, // a signature that differs finds nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptAssembler a;
        // The 41 is pushed in every case, though only the matching VmtAddOne takes it. Elsewhere
        // it stays below the import's result, and the return takes the top value.
        a.AddFunction("Main", kScriptString).code.Int32(41).CallImport(0).ReturnValue();
        a.AddImport(c.name, c.result, c.args);
        LoadedVM l(a);
        ASSERT_TRUE(l.loaded);
        EXPECT_EQ(RunToEnd(l.vm), 2); // execution continues after a failed import
        EXPECT_STREQ(l.vm.GetResultText().CStr(), c.expected);
    }
}

TEST_F(HostFixture, RepeatFlagMakesTheSameCallAgainWithTheSameArguments)
{
    ScriptAssembler a;
    a.AddFunction("Main").code.Int16(300).CallImport(0).ReturnValue();
    a.AddImport("VmtRepeat", kScriptInt32, {kScriptInt32});
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);
    l.vm.Step();
    EXPECT_EQ(l.vm.Step(), 1);
    // The int16 push fills words 0 and 1 and the import call words 2 and 3. While a repeat is
    // asked for the index stays at 2; the second call moves it to 4.
    EXPECT_EQ(l.vm.CurrentFrame()->wordIndex, 2u); // still on the call
    EXPECT_EQ(l.vm.Status() & ScriptVM::kStatusRepeat, ScriptVM::kStatusRepeat);
    EXPECT_EQ(l.vm.Step(), 1);
    EXPECT_EQ(l.vm.CurrentFrame()->wordIndex, 4u);
    RunToEnd(l.vm);
    EXPECT_EQ(g_repeatCalls, 2);
    // 300 * 2 = 600 shows that the repeat got the original argument; feeding it the first result
    // would give 1200.
    EXPECT_EQ(l.vm.GetResultInt32(), 600);
}

TEST_F(HostFixture, BeginCallRunsScriptOrPendingHostFunctions)
{
    ScriptAssembler a;
    a.AddFunction("Main").code.Return();
    // Despite its name this function does not double: it pushes its argument two times and returns
    // the top one, so 21 comes back as 21.
    a.AddFunction("Twice", kScriptInt32, {kScriptInt32}).code.Var(kScriptInt32, 3, 0).Var(kScriptInt32, 3, 0).ReturnValue();
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);

    ScriptCallContext call;
    call.InitFromSignature("Twice", "II");
    call.SetArgInt32(0, 21);
    ASSERT_TRUE(l.vm.BeginCall(call));
    RunToEnd(l.vm);
    EXPECT_EQ(l.vm.GetResultInt32(), 21);

    call.InitFromSignature("VmtUntouched", "T");
    // No script function has this name, so the host function is left pending and the next Step
    // makes the call. The step after that ends the run.
    ASSERT_TRUE(l.vm.BeginCall(call));
    EXPECT_EQ(l.vm.Step(), 1);
    EXPECT_EQ(l.vm.Step(), 0);
    EXPECT_EQ(l.vm.GetResultText().Length(), 0u);

    // A failing pending host call ends the run with -1 on the stack.
    call.InitFromSignature("VmtFails", "I");
    ASSERT_TRUE(l.vm.BeginCall(call));
    // Unlike a failed import inside a script, which lets the script continue, this failure is
    // reported by the very step that makes the call.
    EXPECT_EQ(l.vm.Step(), 0);
    EXPECT_EQ(l.vm.PopInt(), -1);

    call.InitFromSignature("Nowhere", "I");
    EXPECT_FALSE(l.vm.BeginCall(call));
}

TEST(ScriptVM, BeginCallIsRefusedInsideACall)
{
    ScriptAssembler a;
    a.AddFunction("Main").code.Call(1);
    a.AddFunction("Inner").code.EndStatement();
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);
    // The step enters Inner. From there neither a new call nor a restart by name is accepted,
    // since both need the outermost frame.
    l.vm.Step();
    ScriptCallContext call;
    call.InitFromSignature("Main", "I");
    EXPECT_FALSE(l.vm.BeginCall(call));
    EXPECT_FALSE(l.vm.StartByName("Main"));
}

// Words the step cannot execute stop the VM: it reports 0 at once and on every later step, and it is
// left on its outermost frame so it can be started again.
TEST(ScriptVM, UnexecutableWordsStopTheVM)
{
    // Each case emits its own program through a plain function pointer, so the lambdas capture
    // nothing.
    const struct {
        const char* what;
        void (*emit)(ScriptAssembler&);
    } cases[] = {
        {"no instruction class", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x1000); }},
        {"literal type 6", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x4006).Word(0); }},
        {"literal type 7", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x4007).Word(0); }},
        {"call kind 3", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x2300).Word(0); }},
        {"reserve of type 6", [](ScriptAssembler& a) { a.AddFunction("Main").code.Reserve(6, 1); }},
        {"no operation of that number", [](ScriptAssembler& a) { a.AddFunction("Main").code.Op(0x0102); }},
        {"operation without its operand", [](ScriptAssembler& a) { a.AddFunction("Main").code.Op(2); }},
        {"callee outside the table", [](ScriptAssembler& a) { a.AddFunction("Main").code.Call(9); }},
        {"truncated literal", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x4002).Word(1); }},
        {"jump without operand", [](ScriptAssembler& a) { a.AddFunction("Main").code.Word(0x0103); }},
        {"jump by a float", [](ScriptAssembler& a) { a.AddFunction("Main").code.Float(3.0f).Word(0x0103); }},
        {"skip without operand", [](ScriptAssembler& a) { a.AddFunction("Main").code.Skip(); }},
        {"operand stack overflow", [](ScriptAssembler& a) {
             ScriptCode& c = a.AddFunction("Main").code;
             // The 19th push has no slot. A push made by script code stops the VM here, where the
             // host's PushInt would just drop the value.
             for (int i = 0; i < 19; ++i)
                 c.Int8(int8_t(i));
         }},
        {"nested callee with 19 arguments", [](ScriptAssembler& a) {
             // The bad call is made two levels down, so stopping has to unwind Mid as well as
             // leave Main as the current frame.
             a.AddFunction("Main").code.Call(1);
             a.AddFunction("Mid").code.Call(2);
             a.AddFunction("Wide", kScriptInt32, std::vector<uint16_t>(19, kScriptInt8));
         }},
        {"nested callee with argument type 9", [](ScriptAssembler& a) {
             a.AddFunction("Main").code.Call(1);
             a.AddFunction("Mid").code.Op(1).Call(2);
             a.AddFunction("Odd", kScriptInt32, {9});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptAssembler a;
        c.emit(a);
        LoadedVM l(a);
        ASSERT_TRUE(l.loaded);
        // The longest case runs 18 good pushes first. Staying under 30 with a limit of 100 proves
        // that the VM stopped by itself and was not cut off by the limit.
        EXPECT_LT(RunToEnd(l.vm, 100), 30);
        EXPECT_EQ(l.vm.Step(), 0);
        EXPECT_EQ(l.vm.Step(), 0);
        ASSERT_NE(l.vm.CurrentFrame(), nullptr);
        EXPECT_EQ(l.vm.CurrentFrame()->Caller(), nullptr);
        // Stopping is not final: the same VM accepts a new start.
        EXPECT_TRUE(l.vm.StartFirst());
    }
}


struct CallbackLog {
    ScriptVM* vm = nullptr;
    int32_t first = 0;
    int32_t second = 0;
};
// The descriptor's callback captures nothing, so what it receives is recorded in a global.
CallbackLog g_callback;


TEST(ScriptVM, HostObjectsServeVariablesAndCallbacks)
{
    static const ScriptHostObjectDesc desc{
        [](ScriptVM* vm, int32_t first, int32_t second) { g_callback = {vm, first, second}; }, 2, {0, 0, 8, 0, 0}};
    ScriptAssembler a;
    // The first callback passes -7 and 9 to object 1. The second names object 3, which is not
    // bound. The variable read is int32 number 6 in store 1 of object 1, the one set below.
    a.AddFunction("Main").code.CallHostObject(-7, 1, 9).CallHostObject(5, 3, 5).HostVar(kScriptInt32, 6, 1, 1).ReturnValue();
    LoadedVM l(a);
    ASSERT_TRUE(l.loaded);
    ASSERT_TRUE(l.vm.BindHostObject(1, &desc));
    // Binding at index 1 makes the table two entries long, with entry 0 present but unbound.
    EXPECT_EQ(l.vm.HostObjects().count, 2u);
    ASSERT_TRUE(l.vm.HostObjects().entries[1].stores[1].Set<int32_t>(6, 1234));
    g_callback = {};
    EXPECT_EQ(RunToEnd(l.vm), 3); // two callbacks (the second names no object) and a push
    EXPECT_EQ(g_callback.vm, &l.vm);
    // The values of the first callback are still here, so the call to the unbound object reached
    // nobody and did not stop the script either.
    EXPECT_EQ(g_callback.first, -7);
    EXPECT_EQ(g_callback.second, 9);
    EXPECT_EQ(l.vm.GetResultInt32(), 1234);
    // Rebinding frees the old stores; unbinding leaves references that resolve nowhere.
    EXPECT_TRUE(l.vm.BindHostObject(1, nullptr));
    EXPECT_TRUE(l.vm.StartFirst());
    RunToEnd(l.vm);
    // The same program now reads 0 instead of 1234, and its callbacks are passed over as before.
    EXPECT_EQ(l.vm.GetResultInt32(), 0);
}

} // namespace
