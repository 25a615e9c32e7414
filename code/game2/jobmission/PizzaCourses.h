#pragma once
// The pizza delivery job's four built-in courses. A course is its length in distance units, its curve table
// (ascending starts, closed by an entry at 1000 that no rider reaches) and its object table (any order,
// closed by an entry of type 8). The job reads the curves one at a time as the rider passes their starts
// and the objects whole when a stage is set up.
#include <cstdint>

struct PizzaCurveEntry {
    float start;
    int32_t direction; // 1 bends the other way
    int32_t strength;  // 0, 1, 2 for the bend strengths 10, 20, 30
};

struct PizzaObjectEntry {
    float distance;
    int32_t lane; // 0, 1 beside the centre line, 2, 3 further out left and right
    int32_t type; // 0..7; 8 closes the table
};

struct PizzaCourse {
    static constexpr int32_t kClosingType = 8;
    float length;
    const PizzaCurveEntry* curves;
    int32_t curveCount; // without the closing entry
    const PizzaObjectEntry* objects;
    int32_t objectCount; // without the closing entry
};

inline constexpr int32_t kPizzaStages = 4;

// The course of a stage; a stage outside 0..3 reads the nearest one.
const PizzaCourse& PizzaCourseOf(int32_t stage);
