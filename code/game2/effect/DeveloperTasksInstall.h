#pragma once
// Puts the developer test task among the registry's create functions, its only way in: nothing in play
// makes it. Once, at start-up.
void InstallDeveloperTasks();
