#pragma once
// Caption message sets as a test sees them: one set per list that has a message item (any list when
// hasItem), playing until the test ends it; every call is logged as a line.
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoCaption.h"

class FakeDemoCaptionSets final : public DemoCaptionSets {
public:
    FakeDemoCaptionSets() { DemoCaption::SetSets(this); }
    ~FakeDemoCaptionSets() { DemoCaption::SetSets(nullptr); }

    void* Build(RslTable*) override
    {
        log.push_back("build");
        return hasItem ? &set : nullptr;
    }
    void StartGroup(void*, const char* group) override { log.push_back(std::string("start ") + group); }
    bool IsPlaying(void*) override { return playing; }
    void SetPlayMode(void*, int32_t mode) override { log.push_back("mode " + std::to_string(mode)); }
    void SeekAll(uint32_t time) override { log.push_back("seek " + std::to_string(time)); }
    void Destroy(void*) override { log.push_back("destroy"); }

    bool hasItem = true;
    bool playing = true;
    int set = 0;
    std::vector<std::string> log;
};
