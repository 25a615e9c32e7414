#pragma once
// The enemy framework's part of the program's start-up: the player as the enemies reach it, the shooting
// grunts' bullet lists, the enemy services (grunt voices, money drops, the attack coordinator's bookkeeping)
// and the sparks where shots end. The coordinator's task itself is made by the main task's set-up.
void InstallEnemies();
