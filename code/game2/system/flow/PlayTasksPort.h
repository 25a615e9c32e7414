#pragma once
// The cut-scene task and the in-game menu task: the singletons the MAIN task makes beside the script task
// at its set-up and kills at its tear-down. Their owners install the service (SetPlayTasks); without one
// neither task exists and the subtitle switch reads off.
class PlayTasksPort {
public:
    // Makes both tasks; a task that exists already is kept.
    virtual void Create() = 0;
    virtual void Kill() = 0;
    // The cut-scene task's subtitle switch.
    virtual bool Subtitles() = 0;
    virtual void SetSubtitles(bool on) = 0;

protected:
    ~PlayTasksPort() = default;
};

PlayTasksPort* GetPlayTasks();
void SetPlayTasks(PlayTasksPort* tasks);
