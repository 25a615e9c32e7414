// Robustness of the program loader: every truncation and a few thousand byte mutations of assembled
// images. A refused image must be left as it was; an accepted one must only refer inside its buffer, and
// running its code for a while must stay inside it too (the sanitizer build watches).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/ScriptAssembler.h"
#include "game2/system/script/ScriptVM.h"

namespace {

ScriptAssembler FuzzSeed()
{
    ScriptAssembler a;
    ScriptAsmFunction& main = a.AddFunction("Main", kScriptInt32, {kScriptInt16, kScriptString}, true);
    main.code.Reserve(kScriptInt32, 3).String(0).Skip().JumpTo(9).Var(kScriptInt32, 3, 1).Call(1).CallImport(0)
        .Int64(7).Float(2.5f).EndStatement().Int16(-12).Word(0x0103).Return();
    a.AddFunction("Helper", kScriptString, {kScriptInt32}).code.String(1).ReturnValue();
    a.AddImport("HostThing", kScriptInt8, {kScriptFloat});
    a.AddString("seed");
    a.AddString("x");
    return a;
}

bool Inside(const std::vector<uint8_t>& buffer, size_t size, const void* p, uint64_t bytes)
{
    auto at = reinterpret_cast<uintptr_t>(p);
    auto begin = reinterpret_cast<uintptr_t>(buffer.data());
    return at >= begin && at - begin + bytes <= size;
}

void ExpectRecordInside(const std::vector<uint8_t>& buffer, size_t size, const ScriptFunctionRecord* r)
{
    ASSERT_TRUE(Inside(buffer, size, r, sizeof *r));
    if (r->Name()) {
        EXPECT_TRUE(Inside(buffer, size, r->Name(), std::strlen(r->Name()) + 1));
    }
    if (r->ArgTypes()) {
        EXPECT_TRUE(Inside(buffer, size, r->ArgTypes(), uint64_t(r->argCount) * 2));
    }
    if (r->Code()) {
        EXPECT_TRUE(Inside(buffer, size, r->Code(), uint64_t(r->codeLength) * 2));
    }
}

// Loads buffer[0, size); on refusal the bytes must be unchanged, on acceptance everything must lie inside.
void Exercise(std::vector<uint8_t>& buffer, size_t size)
{
    const std::vector<uint8_t> before = buffer;
    ScriptVM vm;
    if (!vm.Load(buffer.data(), size)) {
        ASSERT_EQ(buffer, before);
        return;
    }
    const ScriptProgramHeader* h = vm.Program();
    if (!h)
        return; // an empty buffer has no address: loading "no image" clears the program
    for (uint32_t i = 0; i < h->functionCount; ++i)
        if (const ScriptFunctionRecord* r = h->Function(i))
            ExpectRecordInside(buffer, size, r);
    for (uint32_t i = 0; i < h->importCount; ++i)
        if (const ScriptFunctionRecord* r = h->Import(i))
            ExpectRecordInside(buffer, size, r);
    for (uint32_t i = 0; i < h->stringCount; ++i) {
        if (const char* text = h->String(i)) {
            EXPECT_TRUE(Inside(buffer, size, text, std::strlen(text) + 1));
        }
    }
    for (int step = 0; step < 200 && vm.Step(); ++step) {
    }
}

} // namespace

TEST(ScriptProgramFuzz, EveryTruncationIsRefusedOrSound)
{
    for (ScriptByteOrder order : {ScriptByteOrder::Host, ScriptByteOrder::Swapped}) {
        const std::vector<uint8_t> image = FuzzSeed().Build(order);
        for (size_t size = 0; size < image.size(); ++size) {
            SCOPED_TRACE(size);
            // A buffer of exactly the truncated size, so a read past it is a read past the allocation.
            std::vector<uint8_t> buffer(image.begin(), image.begin() + size);
            buffer.reserve(size);
            Exercise(buffer, size);
        }
    }
}

TEST(ScriptProgramFuzz, ByteMutationsAreRefusedOrSound)
{
    std::mt19937 random(20261213);
    int accepted = 0;
    for (ScriptByteOrder order : {ScriptByteOrder::Host, ScriptByteOrder::Swapped}) {
        const std::vector<uint8_t> image = FuzzSeed().Build(order);
        for (int round = 0; round < 2000; ++round) {
            std::vector<uint8_t> buffer = image;
            int changes = 1 + int(random() % 4);
            for (int c = 0; c < changes; ++c) {
                size_t at = random() % buffer.size();
                // Favour small edits of offsets and counts, and whole random bytes.
                buffer[at] = random() % 2 ? uint8_t(random()) : uint8_t(buffer[at] + int(random() % 9) - 4);
            }
            size_t size = buffer.size();
            std::vector<uint8_t> before = buffer;
            Exercise(buffer, size);
            if (buffer != before)
                ++accepted;
            if (HasFatalFailure())
                return;
        }
    }
    // The mutations must reach the converting path, not only the refusals.
    EXPECT_GT(accepted, 100);
}
