#pragma once
// A stage gimmick that writes each call it receives, with its name, into a shared log, and whose IsReady
// answer the test sets.
#include <string>
#include <vector>

#include "game2/stage/StageObject.h"

class FakeStageGimmick final : public StageObject {
public:
    FakeStageGimmick(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~FakeStageGimmick() override { log_.push_back(name_ + ".delete"); }
    bool Init() override { return Note("Init"); }
    bool Term() override { return Note("Term"); }
    void Update() override { Note("Update"); }
    void Draw() override { Note("Draw"); }
    void DrawLate() override { Note("DrawLate"); }
    void UpdateLeaving() override { Note("UpdateLeaving"); }
    bool IsReady() override
    {
        Note("IsReady");
        return ready;
    }

    bool ready = true;

private:
    bool Note(const char* call)
    {
        log_.push_back(name_ + "." + call);
        return true;
    }
    std::string name_;
    std::vector<std::string>& log_;
};
