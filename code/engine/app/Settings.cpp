/*
 * Holds the program's settings in fields and carries them to and from an INI file under the Saved
 * Games folder. Load parses the file into document and copies the values into the fields, or tries
 * to write a new file from the current values when there is none. Setters and window callbacks
 * change the fields, and most of them raise changed; RequestSave then gets SaveIfDirty run, on the
 * save loop's thread when there is one, which puts fields back into document and writes it out.
 * The flag savePending keeps further requests from being posted while one is waiting.
 */
#include "engine/app/Settings.h"

#include <cfloat>
#include <cstring>

#include "engine/app/CommandLoop.h"
#include "engine/app/Language.h"
#include "engine/app/PlatformServices.h"
#include "engine/app/SaveState.h"
#include "engine/app/SaveStateManager.h"
#include "engine/core/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/files/FileSystemDriver.h"
#include "engine/files/OpenFlags.h"

namespace {

// The Settings constructed last; a destructor clears it only when it still points to the object
// being destroyed.
Settings* instance = nullptr;

// The save posted to the resource loop: the object's two words, its operations and the settings.
class SaveRequest final : public LoopCallableBase {
public:
    explicit SaveRequest(Settings* settings) : settings(settings) {}
    uint32_t Size() const override { return sizeof(SaveRequest); }
    uint32_t Invoke() override
    {
        settings->SaveIfDirty();
        return sizeof(SaveRequest);
    }

private:
    // Not owned: the Settings must outlive any request still waiting in the loop.
    Settings* settings;
};

bool IsBlankByte(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// Base-10 text to an int32: leading blanks and a sign allowed, trailing text ignored; false without a
// digit or when the number leaves the 32-bit range.
bool ParseInt(const char* text, int32_t& out)
{
    while (IsBlankByte(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    int64_t value = 0;
    bool digits = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        digits = true;
        value = value * 10 + (*text - '0');
        // One more than INT32_MAX is let through because the sign is applied later: 2147483648 is
        // needed for "-2147483648", and the range check below refuses it without the minus.
        // Leaving here also keeps a long run of digits from overflowing the int64.
        if (value > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (!digits)
        return false;
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    out = int32_t(value);
    return true;
}

// Below 0 (and not a number) becomes 0, above 1 becomes 1.
float ClampVolume(float volume)
{
    // Written as a negated comparison because every ordered comparison with NaN is false; a plain
    // volume < 0 would let NaN through.
    if (!(volume >= 0.0f))
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

// Sets both numbers or neither: a missing key, or text that does not split into exactly two
// pieces, leaves the caller's values alone. "640,480" gives 640 and 480.
void ReadPair(const IniNode* section, const char* key, int32_t& first, int32_t& second)
{
    String value;
    if (!IniSection::FindValue(section, key, value))
        return;
    StringArray pieces;
    if (value.Split(",", pieces, true) != 2)
        return;
    first = StrToInt(pieces[0].CStr());
    second = StrToInt(pieces[1].CStr());
}

} // namespace

// Each node carries this object's address and a plain function that casts it back, so the object
// must not move while the nodes are linked. SetWindow does the linking.
Settings::Settings()
    : moveNode(this, [](void* self, int32_t x, int32_t y) { static_cast<Settings*>(self)->OnWindowMoved(x, y); }),
      sizeNode(this,
               [](void* self, int32_t w, int32_t h) { static_cast<Settings*>(self)->OnWindowResized(w, h); }),
      fullScreenNode(this, [](void* self, bool state) { static_cast<Settings*>(self)->OnFullScreenChanged(state); })
{
    SetKeyboardDefaults(keyboard);
    SetMouseDefaults(mouse);
    SetPadDefaults(pad);
    instance = this;
}

Settings::~Settings()
{
    // The nodes hold a raw pointer to this object, so they leave the window's lists before it
    // goes; a later window event would otherwise call into freed memory.
    moveNode.Unlink();
    sizeNode.Unlink();
    fullScreenNode.Unlink();
    if (instance == this)
        instance = nullptr;
    toolThread.Close();
}

Settings* Settings::Instance()
{
    return instance;
}

void Settings::SetFileNames(const char* application, const char* fileName)
{
    applicationName = application;
    settingsFileName = fileName;
}

void Settings::SetSaveLoop(CommandLoop* loop)
{
    saveLoop = loop;
}

// The nodes leave the old window's lists before they join the new one's. Passing null just
// detaches them.
void Settings::SetWindow(SettingsWindow* newWindow)
{
    moveNode.Unlink();
    sizeNode.Unlink();
    fullScreenNode.Unlink();
    window = newWindow;
    if (window != nullptr)
        window->LinkListeners(&moveNode, &sizeNode, &fullScreenNode);
}

void Settings::SetPresentation(SettingsPresentation* newPresentation)
{
    presentation = newPresentation;
}

bool Settings::Load(bool quiet)
{
    RefPtr<File> file = OpenFile(kOpenRead);
    if (file) {
        // The file is the whole truth: a reload after the configuration tool must not keep the lines of
        // the previous read, which the next save would write out again.
        document.Clear();
        document.Parse(*file);
        file->Close();
        return ReadDocument();
    }
    // Forces SaveIfDirty past its check, so that a missing file is created from the current values
    // even though no setter was called.
    changed = 1;
    SaveIfDirty();
    if (quiet)
        return false;
    LaunchConfigurationTool(true);
    // Blocks the calling thread, looking at the flag every kToolPollMs milliseconds until the tool
    // is no longer marked as running. A launch that leaves the flag at 0 falls straight through to
    // the result.
    while (toolRunning.load() != 0)
        Sleep(kToolPollMs);
    return toolSucceeded.load() != 0;
}

// Most fields pass their own current value as the default, so a missing section or key leaves them
// as they were. That makes the values set before the first load the defaults, and on a reload the
// values of the previous read.
bool Settings::ReadDocument()
{
    if (const IniNode* section = document.FindSection("Version")) {
        int32_t previous = version;
        version = ReadInt(section, "Version", 0);
        // A file older than the version held so far is marked for rewriting, since WriteDocument
        // stores kVersion. A section without the key reads as 0 and so counts as older than any
        // positive version.
        if (version < previous)
            changed = 1;
    } else {
        changed = 1;
    }

    if (const IniNode* section = document.FindSection("Graphics")) {
        ReadPair(section, "WindowPos", windowX, windowY);
        ReadPair(section, "WindowSize", windowWidth, windowHeight);
        force43 = ReadFlag(section, "Force43AspectRatio", force43);
        force169 = ReadFlag(section, "Force169AspectRatio", force169);
        fullScreen = ReadFlag(section, "EnableFullScreen", fullScreen);
        antiAliasing = ReadInt(section, "EnableAA", antiAliasing);
        enhancedShadows = ReadFlag(section, "EnableEnhancedShadows", enhancedShadows);
    }

    if (const IniNode* section = document.FindSection("Audio")) {
        soundVolume = ClampVolume(ReadFloat(section, "SoundVolume", soundVolume));
        musicVolume = ClampVolume(ReadFloat(section, "MusicVolume", musicVolume));
        cutsceneVolume = ClampVolume(ReadFloat(section, "CutsceneVolume", cutsceneVolume));
    }

    ReadKeyboardBindings(document, keyboard);

    if (const IniNode* section = document.FindSection("Mouse")) {
        aimSensitivity = ReadFloat(section, "aim_sensitivity", aimSensitivity);
        // Maps the sensitivity linearly and limits it to 0.5 through 2: 0 gives 0.5, 0.5 gives
        // 1.25, and 1 or more gives 2. The negated test also turns NaN into 0.5. The value from
        // the file itself is kept unlimited in aimSensitivity.
        float effective = aimSensitivity * 1.5f + 0.5f;
        if (!(effective >= 0.5f))
            effective = 0.5f;
        else if (effective > 2.0f)
            effective = 2.0f;
        effectiveAimSensitivity = effective;
    }
    ReadMouseBindings(document, mouse);

    if (const IniNode* section = document.FindSection("Pad")) {
        vibration = ReadFlag(section, "EnableVibration", vibration);
        invertY = ReadFlag(section, "EnableInverseY", invertY);
        invertX = ReadFlag(section, "EnableInverseX", invertX);
        deadzoneLS = ReadFloat(section, "DeadzoneLS", deadzoneLS);
        deadzoneRS = ReadFloat(section, "DeadzoneRS", deadzoneRS);
    }
    ReadPadBindings(document, pad);

    if (const IniNode* section = document.FindSection("Extras")) {
        engSubtitles = ReadFlag(section, "EnableEngSubtitles", engSubtitles);
        miniMap = ReadFlag(section, "EnableMiniMap", miniMap);
    }
    return true;
}

// Updates the parsed document instead of building a new one, so lines it does not put, such as
// bindings and dead zones, go back out as they were read. Each put returns its node, which anchors
// the next: a missing WindowSize is inserted right after WindowPos, and a section's first key
// right after its header.
void Settings::WriteDocument()
{
    IniNode* section = document.GetOrAddSection("Version");
    PutString(section, section, "Version", String::Format("%u", uint32_t(kVersion)));

    section = document.GetOrAddSection("Graphics");
    String position = String::Format("%u,%u", uint32_t(windowX), uint32_t(windowY));
    String size = String::Format("%u,%u", uint32_t(windowWidth), uint32_t(windowHeight));
    IniNode* at = PutString(section, section, "WindowPos", position);
    at = PutString(section, at, "WindowSize", size);
    at = PutFlag(section, at, "Force169AspectRatio", force169);
    at = PutFlag(section, at, "EnableFullScreen", fullScreen);
    at = PutInt(section, at, "EnableAA", antiAliasing);
    PutFlag(section, at, "EnableEnhancedShadows", enhancedShadows);

    section = document.GetOrAddSection("Audio");
    at = PutFloat(section, section, "SoundVolume", soundVolume);
    PutFloat(section, at, "MusicVolume", musicVolume);

    section = document.GetOrAddSection("Pad");
    at = PutFlag(section, section, "EnableVibration", vibration);
    at = PutFlag(section, at, "EnableInverseY", invertY);
    PutFlag(section, at, "EnableInverseX", invertX);

    section = document.GetOrAddSection("Extras");
    at = PutFlag(section, section, "EnableEngSubtitles", engSubtitles);
    PutFlag(section, at, "EnableMiniMap", miniMap);

    changed = 0;
}

// Does nothing while a save is pending or when nothing changed. The pending flag is raised before
// the save is run or posted, because SaveIfDirty lowers it at its end; raised afterwards, it could
// stay set and block all later requests.
void Settings::RequestSave()
{
    if (savePending.load() != 0 || changed.load() == 0)
        return;
    savePending = 1;
    // With no loop to hand the work to, or already on its thread, the save runs at once and is
    // finished on return.
    if (saveLoop == nullptr || saveLoop->IsInline() || saveLoop->IsOnLoopThread()) {
        SaveIfDirty();
        return;
    }
    // A request that could not be posted will never lower the flag, so it is lowered here and a
    // later call can try again.
    if (!saveLoop->PostCallable<SaveRequest>(this))
        savePending = 0;
}

void Settings::SaveIfDirty()
{
    PlatformServices* services = PlatformServices::Instance();
    // When the services, the current save state or the file cannot be had, WriteDocument is not
    // reached and changed stays set, so the next request tries again.
    if (changed.load() != 0 && services != nullptr) {
        SaveStateManager* manager = nullptr;
        if (services->QueryInterface(IID_SaveStateManager, reinterpret_cast<void**>(&manager)) == S_OK) {
            SaveState* state = nullptr;
            if (manager->GetCurrentSaveState(&state) == S_OK) {
                // The file is opened, written and closed between Mount and Unmount. Unmount
                // removes the newest mount, so nothing in between may leave another one behind.
                state->Mount(true);
                RefPtr<File> file = OpenFile(kOpenWrite | kOpenCreate | kOpenTruncate);
                if (file) {
                    WriteDocument();
                    document.Write(*file);
                    file->Close();
                }
                state->Unmount();
                state->Release();
            }
            manager->Release();
        }
    }
    // Lowered on every path, including those that wrote nothing; otherwise RequestSave would
    // return early from then on.
    savePending = 0;
}

// Builds Saved Games folder, application name and file name into one path, so SetFileNames has to
// come first. The folder is created for reading as well as writing. Returns an empty pointer when
// there is no file system or host.
RefPtr<File> Settings::OpenFile(uint32_t mode)
{
    RefPtr<FileSystem> files = FileSystem::Instance();
    if (!files || !files->host)
        return RefPtr<File>();
    String folder = files->host->JoinPath(GetSavedGamesFolder(), String(applicationName), false);
    FileSystem::CreateDirectory(folder);
    String path = files->host->JoinPath(folder, String(settingsFileName), false);
    return FileSystem::Open(path, mode);
}

void Settings::OnWindowMoved(int32_t x, int32_t y)
{
    // WriteDocument prints positions as unsigned, so a window at -1 would be stored as 4294967295;
    // positions left of or above the origin become 0 before they are compared and kept.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x != windowX || y != windowY) {
        windowX = x;
        windowY = y;
        changed = 1;
    }
}

void Settings::OnWindowResized(int32_t width, int32_t height)
{
    if (width != windowWidth || height != windowHeight) {
        windowWidth = width;
        windowHeight = height;
        changed = 1;
    }
}

// Follows the window's state without raising changed, unlike SetFullScreen: the new state reaches
// the file only with a save that something else causes.
void Settings::OnFullScreenChanged(bool state)
{
    fullScreen = state;
}

String Settings::ReadString(const IniNode* section, const char* key, const String& defaultValue) const
{
    String value;
    return IniSection::FindValue(section, key, value) ? value : defaultValue;
}

float Settings::ReadFloat(const IniNode* section, const char* key, float defaultValue) const
{
    String value;
    if (!IniSection::FindValue(section, key, value))
        return defaultValue;
    // A number beyond single precision becomes the largest one of its sign instead of an undefined cast.
    double number = StrToDouble(value.CStr());
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return float(number);
}

int32_t Settings::ReadInt(const IniNode* section, const char* key, int32_t defaultValue) const
{
    String value;
    int32_t number;
    // The number is uninitialised until ParseInt succeeds; the && makes sure it is read only then.
    // Text such as "abc" gives the default, "12abc" gives 12.
    return IniSection::FindValue(section, key, value) && ParseInt(value.CStr(), number) ? number : defaultValue;
}

// The default applies only to a missing key. A key that is present with any text outside this
// list, such as "0", "no" or "2", reads as false.
bool Settings::ReadFlag(const IniNode* section, const char* key, bool defaultValue) const
{
    String value;
    if (!IniSection::FindValue(section, key, value))
        return defaultValue;
    const char* text = value.CStr();
    return strcmp(text, "1") == 0 || StrCompareNoCase(text, "y") == 0 || StrCompareNoCase(text, "yes") == 0
        || StrCompareNoCase(text, "true") == 0 || StrCompareNoCase(text, "on") == 0;
}

bool Settings::ReadBytes4(const IniNode* section, const char* key, uint8_t (&out)[4]) const
{
    String value;
    if (!IniSection::FindValue(section, key, value))
        return false;
    StringArray pieces;
    if (value.Split(",", pieces, true) != 4)
        return false;
    // Only the low eight bits of each number are kept, so 256 becomes 0. Nothing is written to out
    // before the piece count has been checked.
    for (uint32_t i = 0; i < 4; ++i)
        out[i] = uint8_t(StrToInt(pieces[i].CStr()));
    return true;
}

// Searches from the section's header to the next header, ignoring the key's case, and replaces the
// value where the line stands. Only a missing key uses the anchor, which must be in the same
// section or the new line would land in another one.
IniNode* Settings::PutString(IniNode* section, IniNode* anchor, const char* key, const String& value)
{
    for (IniNode* node = section->next.Get(); node != nullptr && node->kind != IniNode::kSection;
         node = node->next.Get()) {
        if (node->kind == IniNode::kKeyValue && StrCompareNoCase(node->text.CStr(), key) == 0) {
            node->value = value;
            return node;
        }
    }
    return document.InsertKeyValueAfter(anchor, String(key), value);
}

IniNode* Settings::PutFloat(IniNode* section, IniNode* anchor, const char* key, float value)
{
    // Six decimals are kept: 0.1234567 is stored as 0.123457.
    return PutString(section, anchor, key, String::Format("%f", double(value)));
}

IniNode* Settings::PutInt(IniNode* section, IniNode* anchor, const char* key, int32_t value)
{
    return PutString(section, anchor, key, String::Format("%i", value));
}

IniNode* Settings::PutFlag(IniNode* section, IniNode* anchor, const char* key, bool value)
{
    // ReadFlag accepts "true" and takes "false" as off because it is not on its list, so both
    // words survive a round trip.
    return PutString(section, anchor, key, String(value ? "true" : "false"));
}

// Like the setters below, it only changes memory and raises the flag, here even for an equal
// value; the file is written once RequestSave or SaveIfDirty runs.
void Settings::SetEngSubtitles(bool on)
{
    engSubtitles = on;
    changed = 1;
}

void Settings::SetMiniMap(bool on)
{
    miniMap = on;
    changed = 1;
}

void Settings::SetAntiAliasing(int32_t value)
{
    antiAliasing = value;
    changed = 1;
}

void Settings::SetEnhancedShadows(bool on)
{
    enhancedShadows = on;
    changed = 1;
}

void Settings::SetForce43(bool on)
{
    force43 = on;
    changed = 1;
}

void Settings::SetForce169(bool on)
{
    force169 = on;
    changed = 1;
}

void Settings::SetFullScreen(bool on)
{
    fullScreen = on;
    changed = 1;
}

// Stores the volume as given; the limits of 0 and 1 are applied in ReadDocument, when a file is
// read.
void Settings::SetSoundVolume(float volume)
{
    soundVolume = volume;
    changed = 1;
}

void Settings::SetMusicVolume(float volume)
{
    musicVolume = volume;
    changed = 1;
}

void Settings::SetCutsceneVolume(float volume)
{
    cutsceneVolume = volume;
    changed = 1;
}

void Settings::SetVibration(bool on)
{
    vibration = on;
    changed = 1;
}

void Settings::SetInvertY(bool on)
{
    invertY = on;
    changed = 1;
}

void Settings::SetInvertX(bool on)
{
    invertX = on;
    changed = 1;
}

void Settings::SetPadOptions(bool vibrationOn, bool invertYOn, bool invertXOn)
{
    // Compared before the fields are overwritten, so applying unchanged options does not cause a
    // save. The stored flags are turned into bools first, so that any nonzero value equals true.
    bool differs = (vibration != 0) != vibrationOn || (invertY != 0) != invertYOn || (invertX != 0) != invertXOn;
    vibration = vibrationOn;
    invertY = invertYOn;
    invertX = invertXOn;
    if (differs)
        changed = 1;
}
