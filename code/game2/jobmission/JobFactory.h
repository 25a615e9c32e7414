#pragma once
// The job factory: the job object of a job type. Type 90 is the bare base job; the mini-games of types 1
// to 9 register their makers when the program starts (1 pest extermination, 2 pipe laying, 3 coconut
// collecting, 4 space debris, 5 pizza delivery, 6 tile game, 7 steak house, 8 stamina and 9 muscle
// training). A type without a maker builds nothing. Main thread only.
#include <cstdint>

class JobGame;

// A new job in its constructed state, or null when memory runs out.
using JobMaker = JobGame* (*)();

// The types whose makers register.
inline constexpr int32_t kJobTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int32_t kBareJobType = 90;

// Registers maker for type (null removes it); false for a type the factory does not know.
bool SetJobMaker(int32_t type, JobMaker maker);
JobMaker GetJobMaker(int32_t type);
// The job of the type, or null for a type without a maker or outside the table.
JobGame* MakeJob(int32_t type);
