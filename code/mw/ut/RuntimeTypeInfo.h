#pragma once
// The middleware's own run-time type test: each class that takes part has one static record naming its
// base class's record (none at the root), and answers its first virtual operation with it. A kind-of
// test walks an object's record through its bases.
namespace mw::ut {

struct RuntimeTypeInfo {
    const RuntimeTypeInfo* base;
};

// True when type is target or target lies on type's base chain.
bool RuntimeTypeIsDerived(const RuntimeTypeInfo* type, const RuntimeTypeInfo* target);

// The object as To when its record derives from To's, else null (null for no object). From and To answer
// GetRuntimeTypeInfo(); To has its static record in typeInfo.
template <typename To, typename From>
To* RuntimeTypeCast(From* object)
{
    if (object == nullptr || !RuntimeTypeIsDerived(object->GetRuntimeTypeInfo(), &To::typeInfo))
        return nullptr;
    return static_cast<To*>(object);
}

} // namespace mw::ut
