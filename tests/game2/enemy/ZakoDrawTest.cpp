// The grunt's blood node slots over its cut body and its thrown head, and the texts of its debug display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "ZakoCombatFixture.h"

namespace {

// Builds small models in memory and checks a grunt's blood slots and debug texts against them. A
// test lends the models to its grunt by plain pointer, while the fixture keeps the list that
// releases them. The image bytes stay in the fixture too, because each model is created from a
// pointer into its image.
class ZakoDraw : public ZakoCombatFixture {
protected:
    ~ZakoDraw() override
    {
        // This body runs before the members are destroyed, so the models go while their images
        // still exist.
        for (Model* model : models)
            Model::Release(model);
    }

    // A model whose roots are the named nodes.
    Model* ModelWith(const std::vector<std::string>& names)
    {
        Gm2Writer writer;
        for (const std::string& name : names)
            writer.roots.push_back(Gm2Node(name.c_str()));
        // The vector holds pointers to the images, so its growth leaves the bytes of earlier
        // images where their models were given them.
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 1, true, false, nullptr, 0);
        model->UpdateMatrices(nullptr, true);
        models.push_back(model);
        return model;
    }

    // Each text becomes one line "x,y text", so a single string comparison checks both place and
    // wording.
    static std::vector<std::string> Texts(Zako& grunt)
    {
        Zako::DebugText texts[24];
        const int32_t count = grunt.DebugTexts(texts, 24, 320.0f, 200.0f);
        std::vector<std::string> lines;
        for (int32_t i = 0; i < count; ++i)
            lines.push_back(std::to_string(texts[i].x) + "," + std::to_string(texts[i].y) + " " + texts[i].text);
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        for (const std::string& each : lines)
            if (each == line)
                return true;
        return false;
    }

    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
};

TEST_F(ZakoDraw, BloodNodesLightSixSlotsFromTheBodyOrTheHead)
{
    FakeZako grunt;
    grunt.subModel = ModelWith({"DAN00", "BLD00", "BLD01", "BLD05", "BLD06", "BLD07", "BLD08", "BLD09"});
    grunt.headModel = ModelWith({"HEADTOP", "BLD14"});

    // A failed search must use up no slot: the next call still lands in slot 0.
    EXPECT_FALSE(grunt.AttachNodeEffect("BLD13", 0)) << "in neither model";
    EXPECT_TRUE(grunt.AttachNodeEffect("BLD14", 300)) << "found in the head";
    EXPECT_EQ(grunt.bloodNodes[0].node, grunt.headModel->FindNode("BLD14", 0));
    EXPECT_EQ(grunt.bloodNodes[0].timer, 300);
    // With BLD14 in slot 0, these five fill slots 1 to 5, which makes BLD07 the last one to fit.
    for (const char* name : {"BLD00", "BLD01", "BLD05", "BLD06", "BLD07"})
        EXPECT_TRUE(grunt.AttachNodeEffect(name, 0)) << name;
    EXPECT_EQ(grunt.bloodNodes[5].node, grunt.subModel->FindNode("BLD07", 0));
    // BLD08 is a node of the body, so the refusal can only come from the full slots, not from the
    // search.
    EXPECT_FALSE(grunt.AttachNodeEffect("BLD08", 0)) << "a seventh node finds no slot";
    for (const ActorBloodNode& slot : grunt.bloodNodes)
        EXPECT_NE(slot.node, grunt.subModel->FindNode("BLD08", 0));
    // The grunt goes out of scope before the fixture releases the models, so it gives up its
    // pointers first.
    grunt.subModel = nullptr;
    grunt.headModel = nullptr;
}

TEST_F(ZakoDraw, WithoutAHeadOnlyTheBodyIsSearched)
{
    FakeZako grunt;
    grunt.subModel = ModelWith({"BLD00"});
    EXPECT_FALSE(grunt.AttachNodeEffect("BLD01", 0));
    EXPECT_TRUE(grunt.AttachNodeEffect("BLD00", 0));
    grunt.subModel = nullptr;
}

TEST_F(ZakoDraw, TheDebugTextsFollowTheGruntsDecisionValues)
{
    FakeZako grunt;
    grunt.answerCount = 3;
    grunt.patience = 7;
    grunt.facingAngle = 3.14159265f / 2.0f;
    std::vector<std::string> lines = Texts(grunt);
    EXPECT_TRUE(Has(lines, "40,150 m_EnmSubAngle(Deg):90.000000"));
    EXPECT_TRUE(Has(lines, "100,120 NpcMotSpd: 1.000000"));
    EXPECT_TRUE(Has(lines, "320,200 ダゲキハンゲキカウンタ:3"));
    EXPECT_TRUE(Has(lines, "320,216 ｼｺｳｶｳﾝﾀ:7"));
    EXPECT_FALSE(Has(lines, "320,200 ダゲキハンゲキフラグオン"));
    EXPECT_FALSE(Has(lines, "100,100 ガード！"));
    EXPECT_FALSE(Has(lines, "100,140 フィニッシュアタック"));

    grunt.counterArmed = 1;
    grunt.guardedHit = 1;
    grunt.flags |= kActorNoGroundSnap;
    // This text depends on the player's state; the other three follow fields of the grunt itself.
    hero.finishing = true;
    lines = Texts(grunt);
    EXPECT_TRUE(Has(lines, "320,200 ダゲキハンゲキフラグオン"));
    EXPECT_TRUE(Has(lines, "100,100 ガード！"));
    EXPECT_TRUE(Has(lines, "100,140 フィニッシュアタック"));
    EXPECT_TRUE(Has(lines, "100,300 StageHitDisenable"));

    // More than three texts are still switched on here, so the count has to stop at the array's
    // size.
    Zako::DebugText few[3];
    EXPECT_EQ(grunt.DebugTexts(few, 3, 0.0f, 0.0f), 3) << "never more than the room given";
}

} // namespace
