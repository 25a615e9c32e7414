#pragma once
// A member of the dispose-callback list that records the ranges it is told, for as long as it lives.
#include <utility>
#include <vector>

#include "mw/snd/DisposeCallbackManager.h"

class RecordingDisposeCallback : public mw::snd::DisposeCallback {
public:
    using Range = std::pair<const void*, const void*>;
    RecordingDisposeCallback() { mw::snd::DisposeCallbackManager::GetInstance().RegisterDisposeCallback(this); }
    ~RecordingDisposeCallback() override
    {
        mw::snd::DisposeCallbackManager::GetInstance().UnregisterDisposeCallback(this);
    }
    void InvalidateData(const void* start, const void* end) override { data.emplace_back(start, end); }
    void InvalidateWaveData(const void* start, const void* end) override { waveData.emplace_back(start, end); }

    std::vector<Range> data;
    std::vector<Range> waveData;
};
