/*
 * Keeps joints in one array whose whole capacity is allocated ahead, with count marking how many
 * from the front are in use. Front insertions shift the entire array, while the back is filled and
 * trimmed through count. Reserve or Assign must provide storage before a push has any effect.
 */
#include "game2/chrfx/JointList.h"

#include "platform/crt/CrtRand.h"

void EffectParticle::Reset()
{
    position = {0.0f, 0.0f, 0.0f};
    forward = {0.0f, 0.0f, 0.0f};
    up = {0.0f, 0.0f, 0.0f};
    scale = 1.0f;
    grounded = 0;
    // Each reset draws one number from the shared generator, so Reserve(n) advances it n times.
    phase = CrtRand() % 31;
}

void JointList::Reserve(int32_t n)
{
    Free();
    if (n <= 0)
        return;
    storage = new EffectParticle[n];
    capacity = n;
    count = 0;
    for (int32_t i = 0; i < n; ++i)
        storage[i].Reset();
}

void JointList::Assign(const JointList& other)
{
    if (this == &other)
        return;
    if (capacity != other.capacity) {
        Free();
        if (other.capacity > 0)
            storage = new EffectParticle[other.capacity];
        capacity = other.capacity;
    }
    for (int32_t i = 0; i < capacity; ++i)
        storage[i] = other.storage[i];
    count = other.count;
}

void JointList::Clear()
{
    count = 0;
    if (capacity > 0) {
        storage[0] = EffectParticle{};
        // A default record has scale 1, so the zero has to be set separately.
        storage[0].scale = 0.0f;
    }
}

void JointList::PushBack(const EffectParticle& joint)
{
    if (count >= capacity)
        return;
    storage[count] = joint;
    ++count;
}

void JointList::ShiftBack(int32_t from)
{
    // Runs from the end so that no record is overwritten before it has been copied.
    for (int32_t i = capacity - 1; i > from; --i)
        storage[i] = storage[i - 1];
}

void JointList::PushFront(const EffectParticle& joint)
{
    if (capacity < 1)
        return;
    ShiftBack(0);
    storage[0] = joint;
    if (count < capacity)
        ++count;
}

void JointList::PushSecond(const EffectParticle& joint)
{
    if (capacity < 2)
        return;
    ShiftBack(1);
    storage[1] = joint;
    // On an empty list the count becomes 1 and covers place 0, not the new joint, so a first
    // record should already be there.
    if (count < capacity)
        ++count;
}

void JointList::RemoveLast()
{
    if (count <= 0)
        return;
    storage[count - 1].Reset();
    --count;
}

void JointList::Free()
{
    delete[] storage;
    storage = nullptr;
    capacity = 0;
    count = 0;
}
