#pragma once
// The struggle prompt of the bosses' grabs: the heads-up button guide's layout 6, whose label blinks while
// the player must press a button again and again, and the actor manager's global press count it measures
// the struggle by. Without a heads-up display, a guide or a pad nothing shows and the count stays 0. Game
// thread only.
#include <cstdint>

namespace MashPrompt {

constexpr int32_t kLayout = 6;

// Opens the prompt, or starts its blinking again, when its label is not running.
void Run();
// Closes the guide when it shows the prompt.
void Close();
// The prompt's label runs.
bool IsShowing();
// The global press count, and its restart with the weight a held stick adds each tick (the count's mode).
int32_t Count();
void Restart(int32_t mode);

} // namespace MashPrompt
