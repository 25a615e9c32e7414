#pragma once
// A body's parameter record as its table reference gives it: usable only when the table is there, the
// record lies inside it and the table's records are of the body's size. A body that finds none stays still;
// the person running the program is told once per body and table what was wrong. Game thread only.
#include <cstdint>

struct GameDataRef;

// The record's bytes, or null (reported once per body name and table) when it cannot be used.
const uint8_t* DynParameterRecord(const GameDataRef& ref, int32_t bytes, const char* body);
