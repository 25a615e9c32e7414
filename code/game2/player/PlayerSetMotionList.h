#pragma once
// The set-motion list of a motion set: a resource list read whole into the player's fixed buffer, whose
// "MOTION" table holds the set's motions in number order. The reader trusts nothing of the file: a list
// longer than the buffer, one that does not open, or one with more motions than the set's table holds is
// refused as a whole.
#include <cstdint>

class Motion;
class RslTable;

namespace SetMotionList {

// Converts the size bytes of buffer (32-byte aligned) and builds entry i of "MOTION" into motions[i] for
// every entry (null where an entry has no usable data or name). Answers the entry count, with *table the
// "MOTION" table; -1, with nothing built and *table null, when the list is refused: size above
// bufferCapacity, not a table, no "MOTION" table, or more than capacity entries.
int32_t Build(uint8_t* buffer, uint32_t size, uint32_t bufferCapacity, Motion** motions, int32_t capacity,
              RslTable** table);

} // namespace SetMotionList
