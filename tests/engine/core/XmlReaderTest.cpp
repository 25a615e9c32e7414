#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/XmlReader.h"
#include "engine/files/MemoryStream.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/StringText.h"

namespace {

RefPtr<XmlReader> Loaded(const char* text)
{
    RefPtr<XmlReader> reader(new XmlReader());
    EXPECT_TRUE(reader->LoadString(String(text))) << text;
    return reader;
}

TEST(XmlReader, PushPathResolvesNamesFromTheDocument)
{
    RefPtr<XmlReader> reader = Loaded("<a><b x='5'/></a>");
    int32_t x = 0;
    ASSERT_TRUE(reader->PushPath("A"));
    EXPECT_TRUE(reader->GetAttributeInt("b", "x", x));
    EXPECT_EQ(x, 5);
    reader->PopLevel();

    // With b itself current there is no child b to read from.
    for (const char* path : {"a/b", "a//b", "/a/b/"}) {
        ASSERT_TRUE(reader->PushPath(path)) << path;
        x = 0;
        EXPECT_FALSE(reader->GetAttributeInt("b", "x", x)) << path;
        EXPECT_EQ(x, 0);
        EXPECT_EQ(reader->FindChild("b"), nullptr);
        reader->PopLevel();
    }

    // An empty path is the document itself.
    for (const char* path : {"", "//"}) {
        ASSERT_TRUE(reader->PushPath(path)) << path;
        EXPECT_NE(reader->FindChild("a"), nullptr) << path;
        reader->PopLevel();
    }

    EXPECT_FALSE(reader->PushPath("a/c"));
    EXPECT_EQ(reader->LevelCount(), 0u);
}

TEST(XmlReader, PushPathWherePicksTheSiblingWithTheAttributeValue)
{
    RefPtr<XmlReader> reader = Loaded("<a><b x='5'><v>1</v></b><c/><B X='SIX'><v>2</v></B><b><v>3</v></b></a>");
    int32_t v = 0;
    ASSERT_TRUE(reader->PushPathWhere("a/b", "x", "six"));
    EXPECT_TRUE(reader->GetTextInt("v", v));
    EXPECT_EQ(v, 2);
    reader->PopLevel();

    // A missing attribute counts as an empty value.
    ASSERT_TRUE(reader->PushPathWhere("a/b", "x", ""));
    EXPECT_TRUE(reader->GetTextInt("v", v));
    EXPECT_EQ(v, 3);
    reader->PopLevel();

    EXPECT_FALSE(reader->PushPathWhere("a/b", "x", "7"));
    EXPECT_FALSE(reader->PushPathWhere("a/none", "x", "5"));
    EXPECT_EQ(reader->LevelCount(), 0u);
}

TEST(XmlReader, FindChildAsksTheTopLevelFirst)
{
    RefPtr<XmlReader> reader = Loaded("<r><p><v>low</v><w>only</w></p><q><v>top</v></q></r>");
    ASSERT_TRUE(reader->PushPath("r/p"));
    ASSERT_TRUE(reader->PushPath("r/q"));
    String s;
    EXPECT_TRUE(reader->GetTextString("v", s));
    EXPECT_EQ(Text(s), "top");
    EXPECT_TRUE(reader->GetTextString("w", s));
    EXPECT_EQ(Text(s), "only");
    reader->PopLevel();
    EXPECT_TRUE(reader->GetTextString("v", s));
    EXPECT_EQ(Text(s), "low");
}

TEST(XmlReader, TextGettersConvertTheFirstChildsValue)
{
    RefPtr<XmlReader> reader =
        Loaded("<r><n>42</n><e/><f> 2.5 </f><t>1</t><z>0</z><s>a b</s><l>a,b,c</l><le></le><l2>,x,</l2></r>");
    ASSERT_TRUE(reader->PushPath("r"));

    int32_t n = -1;
    EXPECT_TRUE(reader->GetTextInt("n", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(reader->GetTextInt("e", n));
    EXPECT_EQ(n, 0);
    n = -1;
    EXPECT_FALSE(reader->GetTextInt("missing", n));
    EXPECT_EQ(n, -1);

    float f = 0;
    EXPECT_TRUE(reader->GetTextFloat("f", f));
    EXPECT_EQ(f, 2.5f);
    bool flag = false;
    EXPECT_TRUE(reader->GetTextBool("t", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader->GetTextBool("z", flag));
    EXPECT_FALSE(flag);
    String s("kept");
    EXPECT_TRUE(reader->GetTextString("s", s));
    EXPECT_EQ(Text(s), "a b");
    EXPECT_TRUE(reader->GetTextString("e", s));
    EXPECT_TRUE(s.IsEmpty());

    StringArray list;
    list.Append(String("old"));
    ASSERT_TRUE(reader->GetTextList("l", list, String(",")));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(Text(list[0]), "a");
    EXPECT_EQ(Text(list[2]), "c");
    ASSERT_TRUE(reader->GetTextList("le", list, String(",")));
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list[0].IsEmpty());
    ASSERT_TRUE(reader->GetTextList("l2", list, String(",")));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_FALSE(reader->GetTextList("missing", list, String(",")));
    EXPECT_FALSE(reader->GetTextList("l", list, String()));
    EXPECT_EQ(list.Count(), 3u);
}

TEST(XmlReader, AttributeGettersReadTheChildElement)
{
    RefPtr<XmlReader> reader = Loaded("<r><c first='7' f='0.25' b='2' z='0' s='text'/>text<t>x</t></r>");
    ASSERT_TRUE(reader->PushPath("r"));
    int32_t i = 0;
    EXPECT_TRUE(reader->GetAttributeInt("c", nullptr, i));
    EXPECT_EQ(i, 7);
    float f = 0;
    EXPECT_TRUE(reader->GetAttributeFloat("c", "F", f));
    EXPECT_EQ(f, 0.25f);
    bool flag = false;
    EXPECT_TRUE(reader->GetAttributeBool("c", "b", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader->GetAttributeBool("c", "z", flag));
    EXPECT_FALSE(flag);
    String s;
    EXPECT_TRUE(reader->GetAttributeString("c", "s", s));
    EXPECT_EQ(Text(s), "text");
    ASSERT_NE(reader->GetAttributeNode("c", "s"), nullptr);
    EXPECT_EQ(reader->GetAttributeNode("c", "s")->owner->value.CStr(), std::string("c"));

    i = -1;
    EXPECT_FALSE(reader->GetAttributeInt("c", "none", i));
    EXPECT_FALSE(reader->GetAttributeInt("t", "x", i));
    EXPECT_FALSE(reader->GetAttributeInt("missing", "x", i));
    EXPECT_EQ(i, -1);
}

TEST(XmlReader, EnterNextAndBackWalkEveryLevel)
{
    RefPtr<XmlReader> reader =
        Loaded("<r><list><i><v>1</v></i><j/><i><v>2</v></i></list><other><i><v>9</v></i></other></r>");
    ASSERT_TRUE(reader->PushPath("r/list"));
    ASSERT_TRUE(reader->PushPath("r/other"));
    int32_t v = 0;

    ASSERT_TRUE(reader->Enter("i"));
    EXPECT_TRUE(reader->GetTextInt("v", v));
    EXPECT_EQ(v, 9);
    // The top level runs out of i first; the lower level's next i is then the one read.
    ASSERT_TRUE(reader->Next("i"));
    EXPECT_TRUE(reader->GetTextInt("v", v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(reader->Next("i"));
    EXPECT_FALSE(reader->GetTextInt("v", v));

    reader->Back(1);
    EXPECT_NE(reader->FindChild("i"), nullptr) << "other is current again on the top level";
    EXPECT_TRUE(reader->Enter("j"));
    EXPECT_EQ(reader->FindChild("i"), nullptr) << "the top level found no j, and j has no child i";

    reader->Back(0);
    reader->Back(-3);
    reader->Back(1);
    EXPECT_NE(reader->FindChild("i"), nullptr) << "only the last Back removed anything";
    // Backing out past the start empties the levels; lookups then pass them over.
    reader->Back(5);
    EXPECT_EQ(reader->FindChild("i"), nullptr);
    EXPECT_FALSE(reader->Next("i"));
    EXPECT_FALSE(reader->Enter("r"));
    EXPECT_EQ(reader->LevelCount(), 2u);
}

TEST(XmlReader, LoadsFromFilesAndStreamsAndReplacesTheDocument)
{
    RefPtr<MemoryArchive> archive = MemoryArchive::MountNew();
    archive->Add("cfg/a.xml", "<cfg><v>3</v></cfg>");
    archive->Add("cfg/bad.xml", "<cfg><v>3</v>");

    RefPtr<XmlReader> reader(new XmlReader());
    ASSERT_TRUE(reader->LoadFile(String("cfg/a.xml")));
    ASSERT_TRUE(reader->PushPath("cfg"));
    int32_t v = 0;
    EXPECT_TRUE(reader->GetTextInt("v", v));
    EXPECT_EQ(v, 3);

    EXPECT_FALSE(reader->LoadFile(String("cfg/none.xml")));
    EXPECT_EQ(reader->LevelCount(), 1u) << "a file that does not open changes nothing";

    EXPECT_FALSE(reader->LoadFile(String("cfg/bad.xml")));
    EXPECT_EQ(reader->LevelCount(), 0u);

    MemoryStream stream(String("<other/>"));
    ASSERT_TRUE(reader->LoadStream(stream));
    EXPECT_EQ(reader->Document().FirstChild("cfg"), nullptr);
    EXPECT_NE(reader->Document().FirstChild("other"), nullptr);
    FileSystem::Shutdown();
}

} // namespace
