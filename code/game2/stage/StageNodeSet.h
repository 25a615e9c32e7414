#pragma once
// The area description text: for each high-detail area, the node of the low-detail stage model that the
// loaded area replaces (its covered node, hidden while the area shows).
//
//   #AREA n   item ...   #AREAEND
//
// An item is one token, or "#LOADHIDE" followed by node names up to "#LOADHIDEEND". Every item first clears
// the area's covered node and each listed name then sets it to the stage node of that name (null when
// absent), so the area keeps the node named last in its last item. Tokens outside a block are skipped.
// The text ends at "#EOF"; a block or list left open closes at the end of the text. A block whose number
// is not an area number (0..kStageAreaMax-1) is read and ignored.
#include <cstdint>
#include <functional>

struct ModelNode;

constexpr int32_t kStageAreaMax = 44;

// The stage model's node of a name, or null.
using StageNodeFinder = std::function<ModelNode*(const char* name)>;

// Reads the length bytes at text into covered (by area number). A text without "#EOF" is not read: false,
// covered untouched.
bool ReadStageNodeSet(const char* text, int32_t length, const StageNodeFinder& find,
                      ModelNode* (&covered)[kStageAreaMax]);
