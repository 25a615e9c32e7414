#pragma once
// How a mini-demo motion's top-level node names say what takes part in the scene, and the resource keys
// built from them. A name is at most 8 characters and need not end in a zero; keys are at most 7.
#include <cstdint>

enum class MiniDemoNodeKind : uint8_t { kPlayer, kCamera, kBike, kObject, kStage, kKeyEvent, kCharacter };

MiniDemoNodeKind ClassifyMiniDemoNode(const char* name);

struct MiniDemoKey {
    char text[8] = {};
};

// An object's key: the first 7 characters.
MiniDemoKey MiniDemoObjectKey(const char* name);
// A character's key: the first 5 characters, 6 for "CAR" and "LIT" names.
MiniDemoKey MiniDemoCharacterKey(const char* name);
// The model item key when no actor or character table has the character: the first 7 characters, cut to
// 5 (6 for "CAR"/"LIT") when the fourth is a digit, to 6 for "KELF" names.
MiniDemoKey MiniDemoFallbackKey(const char* name);
