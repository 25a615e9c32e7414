#pragma once
// Installs the models' bone effects: every model that gets its type makes a bone effect manager, which
// reads the player, the running cut-scene, the game time, the stage and the actors through the game's
// own objects; the actors steer those managers through their model services, and destroyed common
// objects break apart through their break-apart controllers.
void InstallBoneEffects();
