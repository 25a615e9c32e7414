#pragma once
// A boss's melee attack table: one row per attacking motion, read by the enemy base's hit test through
// the actor's table-value slot (row, column) and its motion-to-row map. Rows are constant data of the boss
// class. Game thread only.
#include <cstdint>
#include <span>

struct AttackRow {
    float reach;
    // Radians; a target within half of it on either side of the facing can be hit.
    float arc;
    float damage;
    float power;
    int32_t flags;
    // The motion that uses the row.
    int32_t motion;
};

class AttackTable {
public:
    static constexpr int32_t kColumns = 6;

    constexpr explicit AttackTable(std::span<const AttackRow> rows) : rows(rows) {}

    // Columns 0 reach, 1 arc, 2 damage, 3 power, 4 flags, 5 always 0. A row or column outside the table
    // gives 0.
    float Value(int32_t row, int32_t column) const;
    // The row of motion, -1 when no row uses it.
    int32_t RowOfMotion(int32_t motion) const;

private:
    std::span<const AttackRow> rows;
};
