#pragma once
// A context and a state block installed as the process-wide instances, over a recording device and a
// 1920 x 800 window (virtual screen width 1152, so both scale factors are 5/3).
#include <gtest/gtest.h>

#include <memory>

#include "console/gx/GxContext.h"
#include "console/gx/GxScreen.h"
#include "console/gx/GxStateBlock.h"
#include "support/engine/FakeD3D11Device.h"

class GxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GxScreenMetrics screen;
        screen.windowWidth = 1920;
        screen.windowHeight = 800;
        screen.virtualScreenWidth = 1152;
        screen.viewAspectFactor = (16.0f / 9.0f) / (1152.0f / 480.0f);
        GxSetScreenMetrics(screen);
        device = new FakeDevice();
        context = device->context;
        gx = std::make_unique<GxContext>();
        state = std::make_unique<GxStateBlock>();
        gx->Init(device, context);
        state->ResetPipelineState();
        GxSetInstances(gx.get(), state.get());
    }
    void TearDown() override
    {
        GxSetInstances(nullptr, nullptr);
        gx.reset();
        state.reset();
        device->Release();
        GxSetScreenMetrics(GxScreenMetrics{});
    }

    FakeDevice* device = nullptr;
    RecordingContext* context = nullptr; // the device's
    std::unique_ptr<GxContext> gx;
    std::unique_ptr<GxStateBlock> state;
};
