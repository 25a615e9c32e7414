#pragma once
// The root of the game's objects that are destroyed through their base: stage objects' members, menu
// objects, and whatever the frame-delayed VirtualDeleter frees. Its one virtual operation is the
// destructor, which through a base pointer runs the whole object's destructors and frees it.
class ObjectBase {
public:
    virtual ~ObjectBase() = default;
};
