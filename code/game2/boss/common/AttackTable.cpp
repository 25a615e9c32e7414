/*
 * Answers a cell by bounds-checked row index and a motion by a front-to-back scan of the rows.
 */
#include "game2/boss/common/AttackTable.h"

float AttackTable::Value(int32_t row, int32_t column) const
{
    if (row < 0 || size_t(row) >= rows.size() || column < 0 || column >= kColumns)
        return 0.0f;
    const AttackRow& r = rows[size_t(row)];
    switch (column) {
    case 0: return r.reach;
    case 1: return r.arc;
    case 2: return r.damage;
    case 3: return r.power;
    case 4: return float(r.flags);
    default: return 0.0f;
    }
}

int32_t AttackTable::RowOfMotion(int32_t motion) const
{
    // The first match wins when rows share a motion.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].motion == motion)
            return int32_t(i);
    return -1;
}
