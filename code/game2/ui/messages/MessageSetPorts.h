#pragma once
// The message sets behind the game flow's movie subtitles and the cut-scene's captions: each builds its set
// from the game language's item of a message list and plays, pauses, seeks and destroys it by address.
class DemoCaptionSets;
class MovieSubtitlesPort;

MovieSubtitlesPort& MessageSetMovieSubtitles();
DemoCaptionSets& MessageSetCutSceneCaptions();

// Puts both in place for the program's run.
void InstallMessageSets();
