#pragma once
// The MAIN task's movie port over the application's frame presenter, which owns the engine's movie
// player. Installed at start-up; without a presenter (no device) no movie opens and none plays.
class MainMoviePort;

// The port the program installs.
MainMoviePort& PresenterMoviePort();
// Makes it the MAIN task's movie port.
void InstallPresenterMoviePort();
