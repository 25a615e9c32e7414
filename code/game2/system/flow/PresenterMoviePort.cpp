/*
 * Passes the game flow's movie calls on to the application's frame presenter, which is looked up
 * again on each call, so no pointer is kept that could go stale. The one state held here is
 * whether the last open succeeded. Together with the presenter's playing test it tells a movie
 * that has ended from one that never started.
 */
#include "game2/system/flow/PresenterMoviePort.h"

#include "engine/app/App.h"
#include "game2/system/flow/MainMoviePort.h"
#include "game2/system/flow/MainPorts.h"

namespace {

FramePresenter* Presenter()
{
    App* app = App::Instance();
    return app != nullptr ? app->Presenter() : nullptr;
}

class FramePresenterMovie final : public MainMoviePort {
public:
    bool Open(const char* name) override
    {
        FramePresenter* presenter = Presenter();
        // A file the file system cannot open gives no request at all: the flow sees no movie playing.
        opened = presenter != nullptr && name != nullptr && presenter->OpenMovie(String(name)) != nullptr;
        return opened;
    }
    void Update() override
    {
        if (FramePresenter* presenter = Presenter())
            presenter->UpdateMovie();
    }
    void SetVolume(float volume) override
    {
        if (FramePresenter* presenter = Presenter())
            presenter->SetMovieVolume(volume);
    }
    bool IsPlaying() override
    {
        FramePresenter* presenter = Presenter();
        return presenter != nullptr && presenter->MoviePlaying();
    }
    void Draw() override
    {
        if (FramePresenter* presenter = Presenter())
            presenter->DrawMovieFrame();
    }
    void Stop() override
    {
        if (FramePresenter* presenter = Presenter())
            presenter->RequestMovieStop();
    }
    // Stays true after an opened movie stops until Finish clears the mark or another Open
    // overwrites it. A failed open leaves it false.
    bool HasFinished() override { return opened && !IsPlaying(); }
    void Finish() override { opened = false; }

private:
    bool opened = false;
};

} // namespace

MainMoviePort& PresenterMoviePort()
{
    static FramePresenterMovie port;
    return port;
}

void InstallPresenterMoviePort()
{
    MainPortSet.movie = &PresenterMoviePort();
}
