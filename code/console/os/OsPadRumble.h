#pragma once
// The console's pad rumble call. It drives the frame's rumble player (the active pad's motors) through
// the game input source, and reads the application's active flag and the "EnableVibration" setting
// there; without a source the call does nothing.
#include <cstdint>

// Only for channel 0, while the application is active and the rumble player has a device: hands the
// vibration setting to the player's switch, and with vibration on starts or fades out both motors through
// the shared curve keys. On: one key {5 s, 1.0}, then one update of 1/60 s, so both motors run at full
// level for 5 s. Off: keys {0, L} and {L / 2, 0} with L the current level of motor 0, a fade to 0 at 2
// per second.
void PadSetRumble(int32_t channel, bool on);
