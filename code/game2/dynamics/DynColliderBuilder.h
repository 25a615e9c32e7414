#pragma once
// Turns one operator group description of a controller body into its node operators (one to three, in a
// fixed order per group type), and links the sheet's outside operator to its node planes. Main thread only.
#include <cstdint>

#include "game2/dynamics/DynCollider.h"

class ModelBase;

// One operator group as a controller body's parameters give it. Values E to H are four 32-bit words as the
// opened parameter record holds them (converted to host order): a float each, or a name of up to four
// characters in the word's bytes, by group type.
struct DynOperatorDesc {
    int32_t type = 0; // 0 to 37
    const char* nameA = "";
    const char* nameB = "";
    int32_t c = 0;
    int32_t d = 0;
    uint32_t words[4] = {};
    ModelBase* model = nullptr;
    DynOperatorBody* body = nullptr;

    // Word k (0 for E to 3 for H) as a float, or as a name (its bytes up to the first zero).
    float Value(int k) const;
    void Text(int k, char (&out)[5]) const;
};

struct DynColliderBuilder {
    // How many operators a group of type makes (0 for type 0, which builds nothing).
    static int32_t OperatorCount(int32_t type);
    // Makes room in list for the type's operators after those it holds and appends them in order (an
    // earlier group's operators stay, and the new ones may link to them); a type without operators of its
    // own adds one empty slot. Type 0, or a description without its model or body, leaves the list as it
    // was (false). False also when memory runs out.
    static bool Build(DynColliderList& list, const DynOperatorDesc& desc);
};
