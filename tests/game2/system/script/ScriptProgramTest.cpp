/*
 * Assembles small script images in memory, loads them into a VM and checks both what the loader
 * accepts and what it refuses. Load converts the caller's buffer in place and makes its references
 * point into that same buffer; the VM then hands out functions, imports and strings from there by
 * index, name or signature. A buffer must therefore stay alive and unmoved for as long as a VM
 * uses it. A refused load must leave the bytes as they were and the VM without a program. The
 * tests share only the image builders and the helpers that read or patch 32-bit fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/ScriptAssembler.h"
#include "game2/system/script/ScriptProgram.h"
#include "game2/system/script/ScriptVM.h"

namespace {

// A program with two functions of one name (only the second exported), an import and two strings.
ScriptAssembler SampleProgram()
{
    ScriptAssembler a;
    ScriptAsmFunction& first = a.AddFunction("Main", kScriptInt32, {kScriptInt8, kScriptString});
    // This makes the 12 code words checked after loading: one opcode word each, plus two for the
    // 32-bit integer, two for the float and four for the 64-bit integer, so 3 + 3 + 5 + 1.
    first.code.Int32(0x12345678).Float(1.5f).Int64(-2).EndStatement();
    a.AddFunction("Twin", kScriptFloat).code.Return();
    a.AddFunction("Twin", kScriptFloat, {}, true).code.Int16(-3).ReturnValue();
    a.AddImport("Ext", kScriptString, {kScriptInt64});
    a.AddString("hello");
    a.AddString("");
    return a;
}

// Reads in the host's byte order, at any alignment thanks to memcpy. The caller must keep at + 4
// within the image.
uint32_t Read32(const std::vector<uint8_t>& image, size_t at)
{
    uint32_t v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
}

// Writes in host order, so it suits only images built in host order. Like Read32 it checks no
// bounds.
void Put32(std::vector<uint8_t>& image, uint32_t at, uint32_t v)
{
    std::memcpy(image.data() + at, &v, 4);
}

// Byte offsets from the start of an image that has not been loaded yet; they tell the corrupting
// cases where to write.
struct Layout {
    uint32_t functionTable, stringTable, record0, record1, size;
};

} // namespace

TEST(ScriptProgram, MagicNamesTheByteOrder)
{
    ScriptAssembler a = SampleProgram();
    EXPECT_EQ(Read32(a.Build(ScriptByteOrder::Host), 0), kScriptMagicHost);
    EXPECT_EQ(Read32(a.Build(ScriptByteOrder::Swapped), 0), kScriptMagicSwapped);
}

TEST(ScriptProgram, BothByteOrdersLoadToTheSameProgram)
{
    for (ScriptByteOrder order : {ScriptByteOrder::Host, ScriptByteOrder::Swapped}) {
        SCOPED_TRACE(order == ScriptByteOrder::Host ? "host" : "swapped");
        std::vector<uint8_t> image = SampleProgram().Build(order);
        ScriptVM vm;
        ASSERT_TRUE(vm.Load(image.data(), image.size()));
        const ScriptProgramHeader* h = vm.Program();
        // Holds for the swapped image too: the conversion rewrites the magic in the buffer along
        // with the rest.
        EXPECT_EQ(h->magic, kScriptMagicHost);
        EXPECT_TRUE(h->IsConverted());
        // Main and the two Twins; the import is counted apart and has its own index range.
        ASSERT_EQ(h->functionCount, 3);
        const ScriptFunctionRecord* main = vm.FunctionAt(0);
        EXPECT_STREQ(main->Name(), "Main");
        EXPECT_EQ(main->resultType, kScriptInt32);
        ASSERT_EQ(main->argCount, 2);
        EXPECT_EQ(main->ArgTypes()[0], kScriptInt8);
        EXPECT_EQ(main->ArgTypes()[1], kScriptString);
        EXPECT_FALSE(main->IsExported());
        // The halves of a 32-bit immediate keep their order: low half first.
        ASSERT_EQ(main->codeLength, 12u);
        EXPECT_EQ(main->Code()[0], 0x4002);
        // The words are 0x5678 and then 0x1234, joined as 0x5678 | 0x1234 << 16. The same holds
        // for the swapped image, so code must be swapped one 16-bit word at a time; swapping the
        // immediate as a whole would exchange its halves.
        EXPECT_EQ(uint32_t(main->Code()[1]) | uint32_t(main->Code()[2]) << 16, 0x12345678u);
        EXPECT_TRUE(vm.FunctionAt(2)->IsExported());
        // An index equal to the count answers null, as it does for imports and strings below.
        EXPECT_EQ(vm.FunctionAt(3), nullptr);
        EXPECT_STREQ(vm.ImportAt(0)->Name(), "Ext");
        EXPECT_EQ(vm.ImportAt(0)->ArgTypes()[0], kScriptInt64);
        EXPECT_EQ(vm.ImportAt(1), nullptr);
        EXPECT_EQ(vm.StringCount(), 2u);
        EXPECT_STREQ(vm.StringAt(0), "hello");
        EXPECT_STREQ(vm.StringAt(1), "");
        EXPECT_EQ(vm.StringAt(2), nullptr);
        // Function 0 is bound to the current frame and started.
        EXPECT_EQ(vm.CurrentFrame()->function, main);
        EXPECT_EQ(vm.CurrentFrame()->pc, main->Code());
    }
}

TEST(ScriptProgram, SecondLoadOnlyBindsFunctionZero)
{
    std::vector<uint8_t> image = SampleProgram().Build(ScriptByteOrder::Swapped);
    ScriptVM first;
    ASSERT_TRUE(first.Load(image.data(), image.size()));
    // Taken after the first load, so it holds the converted bytes. Converting a second time would
    // spoil them, and the comparison would show it.
    std::vector<uint8_t> converted = image;
    ScriptVM second;
    ASSERT_TRUE(second.Load(image.data(), image.size()));
    EXPECT_EQ(image, converted);
    // The same address, not an equal copy: both VMs read the records in the one buffer, which has
    // to outlive them both.
    EXPECT_EQ(second.FunctionAt(0), first.FunctionAt(0));
    EXPECT_EQ(second.CurrentFrame()->function, first.FunctionAt(0));
    EXPECT_STREQ(second.StringAt(0), "hello");
}

TEST(ScriptProgram, ConvertedImageMovedElsewhereIsRefused)
{
    std::vector<uint8_t> image = SampleProgram().Build();
    ScriptVM vm;
    ASSERT_TRUE(vm.Load(image.data(), image.size()));
    // Its references point into the first buffer, not into the copy.
    std::vector<uint8_t> copy = image;
    std::vector<uint8_t> before = copy;
    // The VM still holds the first program at this point. The refusal drops it, so a failed load
    // does not fall back to what was loaded before.
    EXPECT_FALSE(vm.Load(copy.data(), copy.size()));
    EXPECT_EQ(copy, before);
    EXPECT_EQ(vm.Program(), nullptr);
}

TEST(ScriptProgram, NullImageClearsTheProgram)
{
    std::vector<uint8_t> image = SampleProgram().Build();
    ScriptVM vm;
    ASSERT_TRUE(vm.Load(image.data(), image.size()));
    // Success, unlike a refusal, though both leave no program; only the return value tells them
    // apart.
    EXPECT_TRUE(vm.Load(nullptr, 0));
    EXPECT_EQ(vm.Program(), nullptr);
    EXPECT_EQ(vm.FunctionAt(0), nullptr);
}

TEST(ScriptProgram, ZeroFunctionProgramLoadsWithFrameUnbound)
{
    // With no function 0 there is nothing to bind, yet the load succeeds and strings can be read.
    // Step must cope with the unbound frame and answers 0.
    ScriptAssembler a;
    a.AddString("only text");
    std::vector<uint8_t> image = a.Build(ScriptByteOrder::Swapped);
    ScriptVM vm;
    ASSERT_TRUE(vm.Load(image.data(), image.size()));
    EXPECT_EQ(vm.CurrentFrame()->function, nullptr);
    EXPECT_STREQ(vm.StringAt(0), "only text");
    EXPECT_EQ(vm.Step(), 0);
}

TEST(ScriptProgram, LookupsByNameAndSignature)
{
    std::vector<uint8_t> image = SampleProgram().Build();
    ScriptVM vm;
    ASSERT_TRUE(vm.Load(image.data(), image.size()));
    // With false the search takes the first record of that name, index 1. With true it passes over
    // records that are not exported and reaches index 2, and for Main it finds nothing.
    EXPECT_EQ(vm.FindFunctionByName("Twin", false), vm.FunctionAt(1));
    EXPECT_EQ(vm.FindFunctionByName("Twin", true), vm.FunctionAt(2));
    EXPECT_EQ(vm.FindFunctionByName("Main", true), nullptr);
    EXPECT_EQ(vm.FindFunctionByName("Nope", false), nullptr);

    ScriptCallContext call;
    call.InitFromSignature("Main", "ICT");
    EXPECT_EQ(vm.FindFunction(call, false), vm.FunctionAt(0));
    call.InitFromSignature("Main", "ICI");
    EXPECT_EQ(vm.FindFunction(call, false), nullptr);
    // The first Twin serves as the pattern; asking for exported functions only leads to the second
    // one.
    EXPECT_EQ(vm.FindFunctionLike(*vm.FunctionAt(1), true), vm.FunctionAt(2));
}

TEST(ScriptProgram, RecordWithoutArgumentTypesMatchesNoSignature)
{
    ScriptAssembler a;
    ScriptAsmFunction& f = a.AddFunction("Loose", kScriptInt32, {kScriptInt32, kScriptInt32});
    // The record keeps its count of 2 but has no type list, so a null ArgTypes() does not mean a
    // function without arguments.
    f.hasArgTypes = false;
    std::vector<uint8_t> image = a.Build();
    ScriptVM vm;
    ASSERT_TRUE(vm.Load(image.data(), image.size()));
    EXPECT_EQ(vm.FunctionAt(0)->ArgTypes(), nullptr);
    EXPECT_EQ(vm.FunctionAt(0)->argCount, 2);
    ScriptCallContext call;
    // Name, result and argument count all agree with the record; the missing types alone make the
    // match fail.
    call.InitFromSignature("Loose", "III");
    EXPECT_EQ(vm.FindFunction(call, false), nullptr);
    EXPECT_FALSE(call.Matches(vm.FunctionAt(0)));
}

// Each case corrupts a well-formed host-order image; the loader must refuse it without writing a byte.
TEST(ScriptProgram, RefusesHostileImagesUntouched)
{
    ScriptAssembler a;
    a.AddFunction("Main", kScriptInt32, {kScriptInt32}).code.Int16(1).ReturnValue();
    a.AddFunction("Next").code.Return();
    a.AddString("text");
    const std::vector<uint8_t> good = a.Build();
    Layout l;
    // Header fields by byte offset: function count at 8, function table at 12, string count at 20,
    // string table at 24. A function table entry is the 4-byte offset of its record from the start
    // of the image.
    l.functionTable = Read32(good, 12);
    l.stringTable = Read32(good, 24);
    l.record0 = Read32(good, l.functionTable);
    l.record1 = Read32(good, l.functionTable + 4);
    l.size = uint32_t(good.size());

    using Bytes = std::vector<uint8_t>;
    // A plain function pointer, so the lambdas cannot capture; whatever a case needs has to come
    // in through the image and the layout.
    const struct {
        const char* what;
        void (*change)(Bytes&, const Layout&);
    } cases[] = {
        {"bad magic", [](Bytes& b, const Layout&) { b[0] = 'X'; }},
        {"function table past the end", [](Bytes& b, const Layout& l) { Put32(b, 12, l.size - 4); }},
        {"function count past the end", [](Bytes& b, const Layout&) { b[8] = 0xFF; b[9] = 0xFF; }},
        {"misaligned function table", [](Bytes& b, const Layout& l) { Put32(b, 12, l.functionTable + 2); }},
        {"record past the end", [](Bytes& b, const Layout& l) { Put32(b, l.functionTable, l.size - 20); }},
        {"record shared by two entries", [](Bytes& b, const Layout& l) { Put32(b, l.functionTable + 4, l.record0); }},
        {"record overlapping the header", [](Bytes& b, const Layout& l) { Put32(b, l.functionTable, 4); }},
        {"name past the end", [](Bytes& b, const Layout& l) { Put32(b, l.record0, l.size - l.record0); }},
        {"name without terminator", [](Bytes& b, const Layout& l) {
             // The name starts two bytes before the end and both are 'x', so a search for the
             // terminator would run out of the image.
             b[l.size - 1] = b[l.size - 2] = b[l.size - 3] = 'x';
             Put32(b, l.record0, l.size - 2 - l.record0);
         }},
        {"name inside a record", [](Bytes& b, const Layout& l) { Put32(b, l.record0, l.record1 + 4 - l.record0); }},
        {"code past the end", [](Bytes& b, const Layout& l) { Put32(b, l.record0 + 16, 0x10000); }},
        {"code length overflowing", [](Bytes& b, const Layout& l) { Put32(b, l.record0 + 16, 0x80000001u); }},
        {"argument types past the end", [](Bytes& b, const Layout& l) { b[l.record0 + 6] = 0xFF; b[l.record0 + 7] = 0x7F; }},
        {"string past the end", [](Bytes& b, const Layout& l) { Put32(b, l.stringTable, l.size); }},
        {"string count past the end", [](Bytes& b, const Layout&) { b[20] = 0xFF; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes image = good;
        c.change(image, l);
        // Copied after the change, so the comparison shows whether the loader wrote anything, not
        // whether the case did.
        const Bytes before = image;
        ScriptVM vm;
        EXPECT_FALSE(vm.Load(image.data(), image.size()));
        EXPECT_EQ(image, before);
        EXPECT_EQ(vm.Program(), nullptr);
    }
    Bytes image = good;
    ScriptVM vm;
    // The string table offset takes bytes 24 to 27, so 27 bytes cut the header one short. The full
    // load that follows shows that the unchanged image is accepted, which ties each refusal above
    // to its own change, and that a refusal does not keep the VM from loading again.
    EXPECT_FALSE(vm.Load(image.data(), 27));
    EXPECT_TRUE(vm.Load(image.data(), image.size()));
}
