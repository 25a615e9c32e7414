#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextTemplate.h"
#include "support/engine/StringText.h"

namespace {

std::string BlockOutput(const TemplateNode* node)
{
    return std::string(node->output.CStr(), node->output.length);
}

uint32_t ChildCount(const TemplateNode* node)
{
    uint32_t n = 0;
    for (const TemplateNode* c = node->firstChild.Get(); c != nullptr; c = c->nextSibling.Get())
        ++n;
    return n;
}

TEST(StringTemplate, PlainTextIsOneNodeAndComesBackUnchanged)
{
    StringTemplate t;
    const char* text = "float4 main() : SV_Target\n{\n    return 0; // <!--not a directive\n}\n";
    ASSERT_TRUE(t.Parse(String(text)));
    ASSERT_EQ(ChildCount(t.Root()), 1u);
    EXPECT_EQ(t.Root()->firstChild->kind, uint32_t(TemplateNode::Text));
    EXPECT_EQ(Text(t.GetText()), text);

    StringTemplate empty;
    ASSERT_TRUE(empty.Parse(String()));
    EXPECT_TRUE(empty.GetText().IsEmpty());
}

TEST(StringTemplate, UnsetVariableKeepsItsReferenceAndNamesAreCaseSensitive)
{
    StringTemplate t;
    ASSERT_TRUE(t.Parse(String("a $(alpha op) b $(x)")));
    EXPECT_EQ(Text(t.GetText()), "a $(alpha op) b $(x)");

    t.Reset();
    t.SetVariable(String("alpha op"), String("ADD"));
    t.SetVariable(String("X"), String("upper"));
    EXPECT_EQ(Text(t.GetText()), "a ADD b $(x)");

    t.Reset();
    t.SetVariable(String("x"), String("1"));
    t.SetVariable(String("x"), String("2"));
    EXPECT_EQ(t.VariableCount(), 3u);
    EXPECT_EQ(Text(t.GetText()), "a ADD b 2");

    // Without a reset the root's children are appended again.
    EXPECT_EQ(Text(t.GetText()), "a ADD b 2a ADD b 2");
}

TEST(StringTemplate, DirectiveSwallowsWhiteSpaceUpToItsLineFeedOnly)
{
    struct Case {
        const char* text;
        const char* expected; // with the block emitted once
    } cases[] = {
        {"<!-- BEGIN: b -->   \r\nX\n<!-- END: b -->\nY", "X\nY"},
        {"<!-- BEGIN: b --> tail\n<!-- END: b -->", " tail\n"},
        {"  <!-- BEGIN: b -->\n  X\n  <!-- END: b -->\n", "    X\n  "},
        {"<!-- BEGIN:\tb\t-->X<!-- END: b -->  ", "X  "},
        {"<!-- BEGIN: b -->  \n\nX<!-- END: b -->", "\nX"},
    };
    for (const Case& c : cases) {
        StringTemplate t;
        ASSERT_TRUE(t.Parse(String(c.text))) << c.text;
        t.EmitBlock("b");
        EXPECT_EQ(Text(t.GetText()), c.expected) << c.text;
    }
}

TEST(StringTemplate, EndClosesTheInnermostBlockWhateverItNames)
{
    StringTemplate t;
    ASSERT_TRUE(t.Parse(String("<!-- BEGIN: a -->[<!-- BEGIN: b -->B<!-- END: a -->A<!-- END: zzz -->]R")));
    ASSERT_NE(t.FindBlock("a.b"), nullptr);
    EXPECT_EQ(t.FindBlock("b"), nullptr);
    t.EmitBlock("a", "b");
    t.EmitBlock("a");
    EXPECT_EQ(Text(t.GetText()), "[BA]R");

    // A block start without an end runs to the end of the text.
    StringTemplate open;
    ASSERT_TRUE(open.Parse(String("x<!-- BEGIN: tail -->rest")));
    open.EmitBlock("tail");
    EXPECT_EQ(Text(open.GetText()), "xrest");
}

TEST(StringTemplate, BlockPathsIgnoreCaseButVariablesDoNot)
{
    StringTemplate t;
    ASSERT_TRUE(t.Parse(String("<!-- BEGIN: stage -->"
                               "<!-- BEGIN: op -->"
                               "<!-- BEGIN: add_sub_color -->"
                               "<!-- BEGIN: sub -->-$(Arg)<!-- END: sub -->"
                               "<!-- END: add_sub_color -->"
                               "<!-- END: op -->"
                               "<!-- END: stage -->")));
    TemplateNode* sub = t.FindBlock("stage.op.add_sub_color.sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(t.FindBlock("STAGE.Op.ADD_SUB_COLOR.Sub"), sub);
    EXPECT_EQ(t.FindBlock(""), t.Root());
    struct Miss {
        const char* path;
    } misses[] = {{"stage.op.add_sub_colo"}, {"stage.op."}, {"stage..op"}, {"op"}, {"stage.op.sub"}};
    for (const Miss& m : misses)
        EXPECT_EQ(t.FindBlock(m.path), nullptr) << m.path;

    t.SetVariable(String("arg"), String("lower"));
    t.EmitBlock("stage.op.add_sub_color.sub");
    EXPECT_EQ(BlockOutput(sub), "-$(Arg)");
    t.SetVariable(String("Arg"), String("r0"));
    t.EmitBlock(sub);
    EXPECT_EQ(BlockOutput(sub), "-$(Arg)-r0");

    // Nothing happens for a path that names no block.
    t.EmitBlock("stage.missing");
    t.EmitBlock(static_cast<TemplateNode*>(nullptr));
}

TEST(StringTemplate, InnerInstancesCollectInEmissionOrderThenResetWithTheirParent)
{
    StringTemplate t;
    ASSERT_TRUE(t.Parse(String("<!-- BEGIN: list -->\n"
                               "[<!-- BEGIN: item -->$(v),<!-- END: item -->]<!-- BEGIN: never -->N<!-- END: never -->\n"
                               "<!-- END: list -->\n"
                               "v=$(v)")));
    for (const char* v : {"1", "2", "3"}) {
        t.SetVariable(String("v"), String(v));
        t.EmitBlock("list.item");
    }
    t.EmitBlock("list");
    EXPECT_EQ(BlockOutput(t.FindBlock("list.item")), "");
    t.EmitBlock("list");
    // The line feeds after the directives are swallowed.
    EXPECT_EQ(Text(t.GetText()), "[1,2,3,][]v=3");

    // Reset empties every output but keeps the variables.
    t.Reset();
    EXPECT_EQ(t.Root()->output.length, 0u);
    EXPECT_EQ(BlockOutput(t.FindBlock("list")), "");
    EXPECT_EQ(Text(t.GetText()), "v=3");
}

TEST(StringTemplate, MalformedDirectiveStopsTheParseKeepingEarlierNodes)
{
    struct Case {
        const char* text;
        uint32_t nodesKept;
    } cases[] = {
        {"abc<!-- FOO: x -->def", 1},
        {"abc$(v)<!-- begin: x -->def", 2},
        {"abc<!--  BEGIN: x -->def", 1},
        {"abc<!-- BEGIN: x-->def", 1},
        {"abc<!-- BEGIN: x", 1},
        {"abc<!-- END: x -->def", 1}, // an end at the top leaves text unread
        {"abc$(unclosed", 1},
    };
    for (const Case& c : cases) {
        StringTemplate t;
        EXPECT_FALSE(t.Parse(String(c.text))) << c.text;
        EXPECT_EQ(ChildCount(t.Root()), c.nodesKept) << c.text;
        EXPECT_EQ(Text(t.Root()->firstChild->name), "abc");
    }

    // Without the space after "<!--" there is no directive at all.
    StringTemplate t;
    EXPECT_TRUE(t.Parse(String("a<!--BEGIN: x -->b")));
    EXPECT_EQ(Text(t.GetText()), "a<!--BEGIN: x -->b");
}

TEST(StringTemplate, HostileSizesFailOrFinishWithoutExhaustingTheStack)
{
    std::string deep;
    for (uint32_t i = 0; i < StringTemplate::kMaxBlockDepth + 50; ++i)
        deep += "<!-- BEGIN: b -->";
    StringTemplate nested;
    EXPECT_FALSE(nested.Parse(String(deep.c_str())));

    std::string wide;
    for (int i = 0; i < 200000; ++i)
        wide += "$(v)";
    {
        StringTemplate flat;
        ASSERT_TRUE(flat.Parse(String(wide.c_str())));
        flat.SetVariable(String("v"), String("."));
        EXPECT_EQ(flat.GetText().Length(), 200000u);
    } // releases a sibling list 200,000 nodes long

    // A joined path longer than 510 characters emits nothing rather than a cut or empty path.
    const std::string longName(600, 'n');
    StringTemplate t;
    ASSERT_TRUE(t.Parse(String(("<!-- BEGIN: a --><!-- BEGIN: " + longName + " -->x<!-- END: x --><!-- END: a -->").c_str())));
    TemplateNode* inner = t.FindBlock(("a." + longName).c_str());
    ASSERT_NE(inner, nullptr);
    t.EmitBlock("a", longName.c_str());
    EXPECT_EQ(inner->output.length, 0u);
    EXPECT_EQ(t.Root()->output.length, 0u);
}

} // namespace
