#include "game2/debug/jobtest/FTest.h"

#include "game2/jobmission/JobMission.h"

Task* FTest::Create()
{
    return new FTest();
}

FTest::FTest() : Task(kClassIndex) {}

JobMission* FTest::JobTask() const
{
    return jobTask.IsValid() ? static_cast<JobMission*>(jobTask.task) : nullptr;
}

void FTest::Update()
{
    if (testState == kStart) {
        // A missing maker starts nothing; the task then has nothing to wait for.
        jobTask = TaskHandle(JobMission::Start(kJobType, 0));
        testState = kJobRunning;
    } else if (testState == kJobRunning) {
        // The ended job's task would otherwise stay for the rest of the run.
        const JobMission* job = JobTask();
        if (job == nullptr || job->state == JobMission::kStateEnded) {
            jobTask.Kill();
            jobTask = TaskHandle();
            testState = kDone;
        }
    }
}

void FTest::OnKill()
{
    jobTask.Kill();
    jobTask = TaskHandle();
}
