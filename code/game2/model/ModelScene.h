#pragma once
// The model scene behind the game's init and step: the default light set, the emptying of the deferred
// model lists, the tick's view frustum from the game camera record, and the stage's main light.
class ModelScenePort;

// The scene the game's ports reach; installed at start-up.
ModelScenePort& GameModelScene();
void InstallModelScene();
