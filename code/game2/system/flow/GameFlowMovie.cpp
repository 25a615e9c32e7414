// A requested movie (92 to 100) with its subtitles, and the stage after it.
#include "game2/system/flow/CutscenePort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/MainStagePort.h"
#include "game2/system/flow/MovieSubtitlesPort.h"
#include "game2/system/flow/ScreenTransition.h"

namespace GameFlowSteps {
namespace {

// Plays the requested movie with its subtitles and then moves the flow on. The subtitle list is
// read (92, 93), the movie is opened once the screen is free (94), its start and end are awaited
// (95, 96), and step 98 frees the subtitles and chooses between the last save (66) and a stage
// load that ends in play (99, 100). Both names come from the MAIN task's static request fields,
// which must stay unchanged until step 94 has opened the movie.
constexpr char kAfterMovieStage[] = "STG0303";
constexpr char kMovieSubtitleGroup[] = "DEMO";
constexpr int32_t kMovieFullyLoaded = 17;

bool MiniDemoRunning()
{
    CutscenePort* cutscene = MainPortSet.cutscene;
    return cutscene != nullptr && cutscene->MiniDemoRunning();
}

void SetPlayerVisible(bool visible)
{
    if (MainPlayerPort* player = LivePlayer())
        player->SetVisible(visible);
}

} // namespace

bool RunMovieStep(YbGameTask& main)
{
    MainStagePort* stage = MainPortSet.stage;
    switch (main.step) {
    case 92:
        main.SetClearColour(false);
        if (StartListRead(main, MainTask::movieSubtitleRequest, main.subtitleListBuffer))
            main.step = 93;
        S();
        A();
        return true;
    case 93:
        switch (PollListRead(main, main.subtitleListBuffer)) {
        case ListRead::kDone:
            if (MovieSubtitlesPort* subtitles = MainPortSet.subtitles)
                main.movieSubtitles = subtitles->Build(OpenList(main.subtitleListBuffer));
            main.step = 94;
            break;
        case ListRead::kFailed:
            // A failed read is started again with the same name, so the movie does not open until
            // its list has been read.
            main.step = 92;
            break;
        case ListRead::kReading:
            break;
        }
        S();
        A();
        return true;
    case 94:
        // The fade-in stands last because asking for it starts it; it must not be requested while
        // a movie, a fade-out or a mini demo still runs.
        if (!MoviePlaying() && !IsScreenFadeOutBusy(-1) && !MiniDemoRunning() && StartScreenFadeIn(-1, -1)) {
            SetPlayerVisible(false);
            main.SetClearColour(false);
            main.movieUnopened = MovieOpen(MainTask::movieRequest) ? 0 : 1;
            main.step = 95;
        }
        S();
        A();
        return true;
    case 95:
        // The answer is not used; the call is made each tick of steps 95 and 96, with true where
        // the waits elsewhere pass false.
        IsScreenFadeInBusy(-1, true);
        MovieUpdate();
        // A movie that could not be opened never plays: the flow goes on as though it had ended.
        if (main.movieUnopened != 0) {
            main.step = 96;
            return true;
        }
        if (MoviePlaying()) {
            MovieVolumeFromOptions();
            if (main.movieSubtitles != nullptr)
                MainPortSet.subtitles->Start(main.movieSubtitles, kMovieSubtitleGroup);
            main.step = 96;
        }
        return true;
    case 96:
        IsScreenFadeInBusy(-1, true);
        MovieUpdate();
        if (!MoviePlaying()) {
            if (main.movieSubtitles != nullptr)
                MainPortSet.subtitles->Stop(main.movieSubtitles);
            if (stage != nullptr)
                stage->MovieEnded();
            main.step = 98;
        }
        return true;
    case 98:
        // Subtitles go before the buffer they were built from. A refused stage request below
        // repeats this step, so both calls must accept what is already freed.
        FreeSubtitles(main.movieSubtitles);
        FreeList(main.subtitleListBuffer);
        // Used up here so that a later movie does not lead to the last save again. Step 66 then
        // waits for the stage left here to become idle.
        if (main.lastSaveRequest != 0) {
            main.lastSaveRequest = 0;
            if (stage != nullptr)
                stage->Leave();
            main.step = 66;
        } else if (stage != nullptr && stage->RequestStageByName(kAfterMovieStage, 0, 0, 0)) {
            main.step = 99;
        }
        S();
        return true;
    case 99:
        if (stage != nullptr && stage->LoadProgress() == kMovieFullyLoaded)
            main.step = 100;
        S();
        return true;
    case 100:
        // The player hidden in step 94 is shown only now, with the new stage fully loaded.
        SetPlayerVisible(true);
        main.step = 48;
        S();
        return true;
    default:
        return false;
    }
}

} // namespace GameFlowSteps
