#pragma once
// Puts the developer test tasks among the registry's create functions, their only way in: nothing in play
// makes them. Once, at start-up.
void InstallDeveloperTasks();
