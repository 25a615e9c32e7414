#pragma once
// The services of other subsystems that the MAIN task, the progress record, the transitions and the
// missions call, as installed by their owners. Each may be null: the steps that need it then do nothing,
// tests of it answer false (no player, no stage, no HUD, no loading screen), and the MAIN set-up waits in
// its player build without actors. Main thread only.
class CutscenePort;
class FlowSaveMenuPort;
class FrontScreensPort;
class GameFlowPort;
class MainActorsPort;
class MainHudPort;
class MainMoviePort;
class MainPlayerPort;
class MainScriptPort;
class MainStagePort;
class MovieSubtitlesPort;
class PlayDrawPort;
class SavePointScenePort;
class SideMissionTimerPort;
class SoundGroupPort;
class TransitionScreensPort;

struct MainPorts {
    MainActorsPort* actors;
    MainPlayerPort* player;
    MainStagePort* stage;
    MainHudPort* hud;
    TransitionScreensPort* screens;
    MainScriptPort* script;
    MainMoviePort* movie;
    PlayDrawPort* draw;
    SideMissionTimerPort* sideTimer;
    GameFlowPort* flow;
    FlowSaveMenuPort* saveMenu;
    FrontScreensPort* frontScreens;
    CutscenePort* cutscene;
    SoundGroupPort* soundGroups;
    MovieSubtitlesPort* subtitles;
    SavePointScenePort* savePoint;
};

extern MainPorts MainPortSet;
