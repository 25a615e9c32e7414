#include "engine/input/AxesInterface.h"

#include <cmath>

bool AxesInterface::IsActive()
{
    for (const ValuePair& value : values) {
        if (std::fabs(value.second) > 0.5f)
            return true;
    }
    return false;
}

void AxesInterface::Reset()
{
    Fill(values, ValuePair{});
}

void AxesInterface::GetValues(FixedArray<ValuePair>& out)
{
    CopyArray(out, values);
}

const TypeInfoRecord* AxesInterface::GetTypeInfo() const
{
    return &AxesInterfaceTypeInfo;
}
