#pragma once
// The playing movie's controls as the game flow and the cut-scene players use them, over the MAIN task's
// movie port (nothing happens while there is none). Main thread only.
#include <cstdint>

// Volume 0 to 127 as the player's 0 to 1.
void SetMovieVolume(int32_t volume);
// Asks the player to stop; true.
bool StopMovie();
// True when the movie has played to its end (its display is then finished), and once more on the next
// poll; false otherwise.
bool PollMovieEnd();
// 0 while a set-up movie has played to its end, else -1.
int32_t IsMovieFinished();
