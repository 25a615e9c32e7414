/*
 * Runs a small state machine, one step per Update: two waiting frames, a reset, then the menu,
 * which reads the pad and may start a job. While the job runs the menu only watches its task
 * through the held handle; once the job has ended or its task is gone, the handle is dropped and
 * the reset brings the list back. Draw prints in the menu state alone, from the page, cursor and
 * level that StepMenu left.
 */
#include "game2/debug/jobtest/JobMissionTestMenu.h"

#include "game2/jobmission/JobFactory.h"
#include "game2/jobmission/JobMission.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"

namespace {

struct JobTestRow {
    const char* label;
    int32_t type;
};

// The list as printed, row 0 first; the types are not in row order.
constexpr JobTestRow kJobTestRows[JobMissionTestMenu::kRows] = {
    {"Guy Chu Kujo test", 1},  {"Haikankou test", 2},        {"Coconut test", 3},
    {"Trash Hero Test", 4},    {"Pizza hightatsu test", 5},  {"Black sparrow test", 6},
    {"Tamawotsugeem test", kBareJobType}, {"Steak house test", 7}, {"Stamina Training rest", 8},
    {"Muscle Training test", 9},
};

constexpr int32_t kJobTestFirstRow = 7;

bool JobTestPressed(int32_t button)
{
    return GcPad::IsTriggered(button, false);
}

} // namespace

Task* JobMissionTestMenu::Create()
{
    return new JobMissionTestMenu();
}

// The bare job sits inside the list, so the types shift after it: rows 0 to 5 give row + 1, rows 7
// to 9 give the row number itself. A row off the list gives 0.
int32_t JobMissionTestMenu::JobTypeOfRow(int32_t row)
{
    return row >= 0 && row < kRows ? kJobTestRows[row].type : 0;
}

const char* JobMissionTestMenu::LabelOfRow(int32_t row)
{
    return row >= 0 && row < kRows ? kJobTestRows[row].label : "";
}

JobMissionTestMenu::JobMissionTestMenu() : Task(kClassIndex) {}

JobMission* JobMissionTestMenu::JobTask() const
{
    // The cast holds because the handle is filled only with the result of JobMission::Start.
    return jobTask.IsValid() ? static_cast<JobMission*>(jobTask.task) : nullptr;
}

void JobMissionTestMenu::DropJob()
{
    jobTask.Kill();
    jobTask = TaskHandle();
}

void JobMissionTestMenu::StepMenu()
{
    if (JobTestPressed(kButtonDown) && page == kPageJobs)
        cursor = int16_t(cursor == kRows - 1 ? 0 : cursor + 1);
    if (JobTestPressed(kButtonUp) && page == kPageJobs)
        cursor = int16_t(cursor == 0 ? kRows - 1 : cursor - 1);
    if (JobTestPressed(kButtonDecide)) {
        if (page == kPageFirst) {
            page = kPageJobs;
            cursor = 0;
        } else if (page == kPageJobs) {
            // Page and state change before the start; if nothing starts, kReset restores the list
            // on the next update, with cursor and level back at 0.
            page = kPageRunning;
            menuState = kJobRunning;
            JobMission* job = JobMission::Start(JobTypeOfRow(cursor), level);
            // A type whose maker is missing starts nothing: the list comes back rather than waiting for
            // a job that never ends.
            if (job == nullptr) {
                menuState = kReset;
                return;
            }
            jobTask = TaskHandle(job);
            return;
        }
    }
    if (JobTestPressed(kButtonNextLevel) && page == kPageJobs)
        level = int16_t(level == kLevels - 1 ? 0 : level + 1);
    // Both buttons must trigger in the same frame, and each such press goes back one page: from
    // the list to the first page, from there to kEnd. The reset opens the list directly, so this
    // is the way to reach the first page.
    if (JobTestPressed(kButtonNextLevel) && JobTestPressed(kButtonBack)) {
        if (page == kPageFirst) {
            menuState = kEnd;
        } else if (page == kPageJobs) {
            page = kPageFirst;
            cursor = 0;
        }
    }
}

void JobMissionTestMenu::Update()
{
    // One state change per call: a new menu takes three updates to reach kMenu (1 to 2, 2 to 3, 3
    // to 4), so the pad is first read in the fourth.
    switch (menuState) {
    case kWaitFirst:
        menuState = kWaitSecond;
        break;
    case kWaitSecond:
        menuState = kReset;
        break;
    case kReset:
        cursor = 0;
        level = 0;
        page = kPageJobs;
        menuState = kMenu;
        break;
    case kMenu:
        StepMenu();
        break;
    case kJobRunning: {
        // The job's task has torn its job down: it is ours to kill, or it would stay for the rest of the run.
        const JobMission* job = JobTask();
        if (job == nullptr || job->state == JobMission::kStateEnded) {
            DropJob();
            menuState = kReset;
        }
        break;
    }
    default:
        break;
    }
}

void JobMissionTestMenu::Draw()
{
    if (menuState != kMenu)
        return;
    GcDebugPrintAt(1, 5, "Please select it:");
    // Cursor 3 puts the mark on grid row 10, beside the fourth job. StepMenu sets the cursor to 0
    // on the way to the first page, so there the mark stands beside the single entry.
    GcDebugPrintAt(1, kJobTestFirstRow + cursor, ">");
    if (page == kPageFirst) {
        GcDebugPrintAt(3, kJobTestFirstRow, "Bite mission test");
    } else if (page == kPageJobs) {
        for (int32_t row = 0; row < kRows; ++row)
            GcDebugPrintAt(3, kJobTestFirstRow + row, "%s", kJobTestRows[row].label);
        GcDebugPrintAt(32, kJobTestFirstRow, "Level %d", level + 1);
    }
}

void JobMissionTestMenu::OnKill()
{
    menuState = kEnd;
    // A job that is kept runs on, and this menu no longer kills its task when it ends.
    if (keepJob == 0)
        DropJob();
}
