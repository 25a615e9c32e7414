#pragma once
// The player's part models and textures are named from the packed part codes of its equipment records:
// bits 0-9 the part id, 10-14 the category (its letter from the table G J S P B H T at 1 to 7; any other
// index has none), 15 the variant bit, 16-19 the model number, 20-29 the texture number.
#include <cstddef>
#include <cstdint>

namespace PlayerPart {

uint32_t GetVariant(uint32_t code);
uint32_t GetModelNumber(uint32_t code);
uint32_t GetTextureNumber(uint32_t code);
// The category letter; 0 for a category without one.
char GetLetter(uint32_t code);

// "CHR/KEL<letter><variant><model>.GM2" for the game, "DEMO/KEL<letter>1<model>.GM2" for cut-scenes; a
// category without a letter ends the name after "KEL". Written into buffer (size bytes, cut to fit).
void ModelFileName(char* buffer, size_t size, uint32_t code, bool cutscene);
// "CHR/KEL<letter><variant><texture, three digits>.BIN", ended after "KEL" the same way.
void TextureFileName(char* buffer, size_t size, uint32_t code);

} // namespace PlayerPart

// True when one of the count names equals name's text up to its first '.'; a name without a '.' never
// matches.
bool NameListContains(const char* name, int32_t count, const char* const* names);
