#pragma once
// The pest job over the job fixture: a job list with every sheet the job names as a 1 x 1 picture and the
// font, the C runtime's generator restarted for each test, and steps that bring a level into play and look
// at its figures.
#include <vector>

#include "JobFixture.h"
#include "game2/jobmission/PestFigures.h"
#include "game2/jobmission/PestJob.h"
#include "game2/jobmission/PestJobHero.h"
#include "game2/jobmission/PestJobItem.h"
#include "game2/jobmission/PestJobPest.h"
#include "platform/crt/CrtRand.h"

class PestJobFixture : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        CrtSrand(1);
        RslWriter textures;
        for (const char* name :
             {"BG.BIN", "INFO.BIN", "ITEM.BIN", "SM01_01_00.BIN", "SM01_02_00.BIN", "SM01_03_00.BIN", "SM01_04_00.BIN",
              "G_SCORPION_POISON.BIN", "RESULT.BIN", "CORBIN_ATTACK.BIN", "CORBIN_ITEM.BIN", "CORBIN_WALK.BIN",
              "CORBIN_DAMAGE.BIN", "CORBIN_DEAD.BIN", "PELLWICK.BIN", "MOUSE.BIN", "BEE.BIN", "BEE_ATTACK.BIN",
              "SCORPION.BIN", "SCORPION_ATTACK.BIN", "G_SCORPION.BIN", "G_SCORPION_ATTACK_P.BIN",
              "G_SCORPION_ATTACK.BIN", "G_SCORPION_TAIL.BIN", "2x_SM_FONT.BIN"})
            textures.Item(name, Gct0Writer().Build());
        AddList("SubMission/SM01/SM01.rsl", RslWriter().Table("TEXTURE", textures).Build(true));
    }
    void TearDown() override
    {
        job.reset();
        JobFixture::TearDown();
    }

    // The job loaded and built for the level, on its instruction screen.
    template <typename Job = PestJob>
    void Build(int32_t level)
    {
        job.reset();
        job = std::make_unique<Job>();
        ASSERT_TRUE(LoadJob(*job, 1, false));
        ASSERT_TRUE(job->Prepare());
        ASSERT_TRUE(job->SetLevel(level));
    }
    // Through the instruction screen, the card and the opening jingles into play (stage 2).
    void ToPlay()
    {
        for (int i = 0; i < 400 && job->subPhase == JobGame::kTitle; ++i)
            Frame(*job, {4});
        ASSERT_EQ(job->subPhase, JobGame::kCard);
        Frame(*job);
        ASSERT_EQ(job->subPhase, JobGame::kPlay);
        RunUntilPlaying();
    }
    // Frames, each jingle ending at once once the figures have come live, until the level plays again.
    void RunUntilPlaying()
    {
        ASSERT_EQ(job->playStage, PestJob::kOpening);
        Steps(3);
        for (int i = 0; i < 20 && job->playStage != PestJob::kStagePlaying; ++i) {
            EndAllSounds();
            Frame(*job);
        }
        ASSERT_EQ(job->playStage, PestJob::kStagePlaying);
    }
    // One frame with inputs held (held) and pressed (pressed).
    void Step(std::initializer_list<int32_t> held = {}, std::initializer_list<int32_t> pressed = {})
    {
        Hold(held);
        Press(pressed);
        job->Update();
        GcPad::ClearButtons();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }

    PestJobHero& Hero() const { return *job->Hero(); }
    // The hero stays invulnerable, so that no pest that wanders by ends the level under a test.
    void Shield() const
    {
        Hero().invulnerableSeconds = PestJobHero::kInvulnerableSeconds;
        Hero().invulnerableClock = 0;
    }
    static std::vector<PestJobPest*> Pests()
    {
        std::vector<PestJobPest*> pests;
        ForEachPestFigure<PestJobPest>([&](PestJobPest& pest) { pests.push_back(&pest); });
        return pests;
    }
    static std::vector<PestJobItem*> Items()
    {
        std::vector<PestJobItem*> items;
        ForEachPestFigure<PestJobItem>([&](PestJobItem& item) { items.push_back(&item); });
        return items;
    }
    // The pest is caught by the vacuum on its next update.
    static void Catch(PestJobPest& pest)
    {
        pest.state = PestJobPest::kSucked;
        pest.subState = 2;
    }
    // How often the sound was started in a category.
    int PlayedIn(int32_t id, int32_t category) const
    {
        int n = 0;
        for (const std::string& call : sound.calls)
            n += call == "play " + std::to_string(id) + " category " + std::to_string(category) ? 1 : 0;
        return n;
    }

    std::unique_ptr<PestJob> job;
};
