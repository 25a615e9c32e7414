// The emulation's frame-buffer copies into texture objects reach the frame presenter through the bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PresenterTestDoubles.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxTextureDecode.h"
#include "console/gx/GxTextureFixture.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/PresenterGxBridge.h"
#include "engine/app/PresenterRenderTargets.h"
#include "engine/app/Settings.h"

namespace {

using namespace presentertest;

// Also keeps the view each bound copy destination gives.
class ViewRecordingRenderer : public RecordingRenderer {
public:
    void BindTexture(PresenterTexture* texture, const PresenterRect& rect) override
    {
        // One entry is kept per bind, null included, so the list shows both how many binds
        // happened and where each one drew.
        views.push_back(texture != nullptr ? texture->TargetView() : nullptr);
        RecordingRenderer::BindTexture(texture, rect);
    }
    std::vector<ID3D11RenderTargetView*> views;
};

class PresenterFrameCopierTest : public GxTextureFixture {
protected:
    void SetUp() override
    {
        GxTextureFixture::SetUp();
        // All the fakes write into the renderer's log, which gives one sequence across them.
        presenterGx.log = &renderer.log;
        host.log = &renderer.log;
        movie->log = &renderer.log;
        settings.SetAntiAliasing(1);
        SampleDevice samples(1);
        presenter->Init(samples.device, nullptr, movie.Get());
        // Drops what Init logged, so a test sees just the entries its own copies cause.
        renderer.log.clear();
    }
    void TearDown() override
    {
        // The copier is installed for the whole process and refers to this fixture's presenter. It
        // has to be removed before the presenter goes, also when a test stopped halfway.
        PresenterGxBridge::InstallFrameCopier(nullptr);
        GxTextureFixture::TearDown();
    }

    Settings settings;
    ViewRecordingRenderer renderer;
    FakeGx presenterGx;
    FakeHost host;
    RefPtr<FakeMovie> movie{new FakeMovie()};
    // The presenter is built over references to the renderer, the fakes and the settings, so it is
    // declared last and released first.
    RefPtr<FramePresenter> presenter{new FramePresenter(renderer, presenterGx, host, settings)};
};


TEST_F(PresenterFrameCopierTest, TextureCopiesDrawIntoTheObjectsViewByCopyFormat)
{
    RefPtr<GxTexObject> object(new GxTexObject());
    ASSERT_TRUE(object->CreateFromConsoleData(nullptr, 0, 64, 32, kGxTexRGBA8, 0, 0, false, true, 0));
    ASSERT_NE(object->renderTargetView, nullptr);
    GxSetTexCopySrc(0, 0, 64, 32);
    GxSetTexCopyDst(64, 32, 4, false);

    PresenterGxBridge::InstallFrameCopier(presenter.Get());
    GxCopyTex(object.Get(), false, 100);
    const std::vector<std::string> log = renderer.log;
    EXPECT_EQ(renderer.views, std::vector<ID3D11RenderTargetView*>{object->renderTargetView});
    // Looks for a whole log entry at any position; the order of the entries is not checked.
    auto has = [&](const char* entry) { return std::find(log.begin(), log.end(), entry) != log.end(); };
    EXPECT_TRUE(has("bind texture 0,0,64,32"));
    EXPECT_TRUE(has("pipeline 0xc441")) << "copy format 4 is conversion kind 4";
    EXPECT_TRUE(has("draw color_msaa 0,0,64,32 -> 0,0,64,32"));

    // Not a texture object, or no copier: nothing reaches the presenter.
    renderer.log.clear();
    int notAnObject[16] = {};
    GxCopyTex(notAnObject, false, 100);
    PresenterGxBridge::InstallFrameCopier(nullptr);
    // The same object was copied successfully above, so the silence here comes from the missing
    // copier and not from the object.
    GxCopyTex(object.Get(), false, 100);
    EXPECT_TRUE(renderer.log.empty());
}

} // namespace
