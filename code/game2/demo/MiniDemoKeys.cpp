/*
 * Sorts a node name into a kind by its prefix and cuts resource keys from it. The public functions
 * first copy the raw name into a terminated NodeName, so the prefix tests and Cut stay within
 * eight characters plus the zero.
 */
#include "game2/demo/MiniDemoKeys.h"

#include <cstring>

namespace {

bool Begins(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

MiniDemoKey Cut(const char* name, size_t length)
{
    MiniDemoKey key;
    // Stopping at 7 leaves text[7] zero, so a key is always terminated.
    for (size_t i = 0; i < length && i < 7 && name[i] != '\0'; ++i)
        key.text[i] = name[i];
    return key;
}

// The node's name as a terminated string.
struct NodeName {
    explicit NodeName(const char* name) { std::strncpy(text, name, 8); }
    char text[9] = {};
};

size_t CharacterLength(const char* name) { return Begins(name, "CAR") || Begins(name, "LIT") ? 6 : 5; }

} // namespace

MiniDemoNodeKind ClassifyMiniDemoNode(const char* raw)
{
    const NodeName node(raw);
    const char* name = node.text;
    // KEL must match in full, so a KELF name falls through to kCharacter.
    if (std::strcmp(name, "KEL") == 0 || Begins(name, "RUZ") || Begins(name, "HEN"))
        return MiniDemoNodeKind::kPlayer;
    if (Begins(name, "CAMERA1_"))
        return MiniDemoNodeKind::kCamera;
    // Has to precede the OBJ test, which matches this name too.
    if (Begins(name, "OBJ1131"))
        return MiniDemoNodeKind::kBike;
    if (Begins(name, "OBJ"))
        return MiniDemoNodeKind::kObject;
    if (Begins(name, "STG"))
        return MiniDemoNodeKind::kStage;
    if (Begins(name, "KEYEVENT"))
        return MiniDemoNodeKind::kKeyEvent;
    return MiniDemoNodeKind::kCharacter;
}

MiniDemoKey MiniDemoObjectKey(const char* raw) { return Cut(NodeName(raw).text, 7); }

MiniDemoKey MiniDemoCharacterKey(const char* raw)
{
    const NodeName node(raw);
    return Cut(node.text, CharacterLength(node.text));
}

MiniDemoKey MiniDemoFallbackKey(const char* raw)
{
    const NodeName node(raw);
    const char* name = node.text;
    const bool digit = std::strlen(name) > 3 && name[3] >= '0' && name[3] <= '9';
    // "CAR1234" has a digit fourth and gives "CAR123"; "KELF012" does not and gives "KELF01"
    // below.
    if (digit)
        return Cut(name, CharacterLength(name));
    return Cut(name, Begins(name, "KELF") ? 6 : 7);
}
