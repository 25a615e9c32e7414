#pragma once
// The renderer's named object base: a counted object whose name is copied from its constructor's argument.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class RenderObject : public RefCounted {
public:
    explicit RenderObject(const String& name) : name(name) {}

    const String& Name() const { return name; }

private:
    String name;
};
