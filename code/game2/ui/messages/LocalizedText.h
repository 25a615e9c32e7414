#pragma once
// The 400 short interface texts built into the program, in six tables chosen by the game language: 0 its
// own (English with a few terms of its own), 2 German, 3 French, 4 Spanish, 5 Italian, any other English.
// Entry N has the same role in every table:
//   0-14 save and load prompts, 15-31 the save screen's places and "COMPLETED", 32-52 file screen and
//   arcade words, 53-89 characters, money, map legend, shops, weapons, areas and side jobs, 90-117 the
//   in-game menu, status and options, 118-157 shops, motel and cat care, 158-175 the title screen (167-169
//   the difficulties), 176-215 the ranking list (176 its title, 177 the player's full name, 178-192 the
//   rows of ranks 1 to 15 as "NO.", the rank, blanks, "*" and the name, 193 the key help, 194-198 the
//   rematch's words, 199-213 the names alone), 216-252 ranking battles, offices, side jobs and revenge
//   missions, 253-386 the 2D mini-games, gym and cat training (265-272 button images alone, 379-386 key
//   help lines), 387-399 option words.
// The texts are single-byte system text: "~" and three digits is an image word, the button icons "~200"
// to "~211" and the accented capitals of table 0, in the order A grave, A circumflex, A diaeresis,
// C cedilla, E grave, E acute, E circumflex, E diaeresis, I circumflex, I diaeresis, N tilde, U diaeresis,
// O diaeresis, O circumflex, U grave, U circumflex, sharp s, A acute, I acute, O acute, U acute, I grave,
// O grave, the inverted question and exclamation marks and the OE ligature ("~000" to "~025").
#include <cstdint>

constexpr int32_t kLocalizedTextCount = 400;

// The text of that index in the current language's table; "" for an index outside 0 to 399.
const char* GetLocalizedText(int32_t index);

extern const char* const kLocalizedOwn[kLocalizedTextCount];
extern const char* const kLocalizedEnglish[kLocalizedTextCount];
extern const char* const kLocalizedGerman[kLocalizedTextCount];
extern const char* const kLocalizedFrench[kLocalizedTextCount];
extern const char* const kLocalizedSpanish[kLocalizedTextCount];
extern const char* const kLocalizedItalian[kLocalizedTextCount];
