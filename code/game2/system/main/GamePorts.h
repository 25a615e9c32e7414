#pragma once
// The services of later subsystems that the game's init, step, start-up and scene parameters call, as
// installed by their owners. Each may be null: the steps that need it then do nothing, and the base
// set-up waits where it needs the sound control or the main task. Installed on the main thread before
// the init hook runs, or by the owners' own start-up; the background loader reads the sound control only
// after the main thread has released the archive read.
class GameSoundControl;
class MainTaskPort;
class ModelScenePort;
class PlayerSupportPort;
class SceneParamReaders;
class ScreenEffectsPort;

struct GamePorts {
    ModelScenePort* scene;
    ScreenEffectsPort* effects;
    PlayerSupportPort* player;
    MainTaskPort* mainTask;
    SceneParamReaders* paramReaders;
    GameSoundControl* sound;
};

extern GamePorts GamePortSet;
