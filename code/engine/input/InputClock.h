#pragma once
// "Now" for the input readers: seconds since the platform's start, from the performance counter. The
// platform start-up may point the clock at its own time base, and tests at a clock they drive.
using InputClockSource = double (*)();

double InputClockNow();
// Replaces the source; null restores the performance counter. Returns the previous source (null when
// that was the performance counter).
InputClockSource SetInputClockSource(InputClockSource source);
