#pragma once
// The user's options: window placement and mode, picture options, volumes, pad options, interface extras
// and the input bindings. They are read at start-up from the settings file in the "KVZ2" folder of the
// user's Saved Games folder and written back, on the resource loop, when an option has changed. The
// external configuration tool edits the same file; the game starts it on a first start (no file) and on
// F11, and applies its result when it exits with 0 (SettingsConfigTool.cpp).
//
// The save updates the loaded document in place: the keys the game writes get their current values and
// every other line of the file (the tool's keys, the binding sections, comments) is kept as it was.
//
// One object exists, inside the application; game code reaches it through Instance(). Fields are read and
// written on the main thread, except that the save reads them on the resource loop and the tool thread
// reloads them while the main thread runs no game tick. No lock guards them.
#include <atomic>
#include <cstdint>

#include "engine/app/IniDocument.h"
#include "engine/app/InputBindings.h"
#include "engine/app/SettingsHost.h"
#include "engine/app/ThreadHandle.h"
#include "engine/files/File.h"
#include "engine/input/KeyStates.h"

class CommandLoop;

class Settings {
public:
    static constexpr int32_t kVersion = 12;
    static constexpr float kDefaultAimSensitivity = 0.3334f;
    static constexpr float kDefaultDeadzoneLS = 0.15625f;
    static constexpr float kDefaultDeadzoneRS = 0.1729736328125f;
    // Polling step of a start-up that waits for the configuration tool.
    static constexpr uint32_t kToolPollMs = 32;

    // Every field at its default, the binding tables at their default tables; becomes the instance.
    Settings();
    // Unlinks the listeners, clears the instance and closes the tool thread's handle. The tool thread
    // uses the object until it ends; the application, which owns the object, is never destroyed while
    // the tool runs (the process ends with a quick exit first).
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static Settings* Instance();

    // Wiring, done once by the application before Load. The names are the game hook table's application
    // name and settings file name.
    void SetFileNames(const char* applicationName, const char* settingsFileName);
    // The loop the save runs on; null saves at once on the requesting thread.
    void SetSaveLoop(CommandLoop* loop);
    // Links the window listeners.
    void SetWindow(SettingsWindow* window);
    void SetPresentation(SettingsPresentation* presentation);

    // Reads the file into the document and applies it: true. Without a file: writes one with the current
    // values at once; unless quiet, starts the configuration tool in first-run mode and waits for it,
    // giving whether it succeeded; quiet gives false.
    bool Load(bool quiet);
    // Copies every known key of the document into the fields. True.
    bool ReadDocument();
    // Puts the written keys with their current values into the document, in place; clears the changed
    // flag.
    void WriteDocument();
    // Schedules SaveIfDirty on the save loop (at once when called there), at most one at a time, and only
    // when something changed.
    void RequestSave();
    // Writes the file through the current user's save location when the changed flag is set; a file that
    // cannot be opened leaves the flag set. Clears the save-pending flag in every case.
    void SaveIfDirty();
    // The settings file, opened through the file system in mode (open flags); null when it cannot be.
    RefPtr<File> OpenFile(uint32_t mode);

    // Starts the configuration tool on its own thread and returns at once.
    void LaunchConfigurationTool(bool firstRun);
    // The frame's hot keys on their press edge, the first of them that acts: F9 toggles force 4:3 and
    // asks for a presentation update, F10 switches anti-aliasing between 0 and 1, F11 starts the tool.
    // None of them sets the changed flag.
    void HandleHotKeys(const KeyStates& keys);

    // Window listeners.
    void OnWindowMoved(int32_t x, int32_t y);
    void OnWindowResized(int32_t width, int32_t height);
    void OnFullScreenChanged(bool state);

    // Section readers: the default when the section or key is missing or (integers) unreadable.
    String ReadString(const IniNode* section, const char* key, const String& defaultValue) const;
    float ReadFloat(const IniNode* section, const char* key, float defaultValue) const;
    int32_t ReadInt(const IniNode* section, const char* key, int32_t defaultValue) const;
    bool ReadFlag(const IniNode* section, const char* key, bool defaultValue) const;
    // Four comma-separated integers into four bytes; false, out untouched, unless there are exactly four.
    bool ReadBytes4(const IniNode* section, const char* key, uint8_t (&out)[4]) const;
    // Section writers: the key's value replaced where it stands, else a new line after anchor (the key
    // written before it in the same section, or the header). Each gives the key's node.
    IniNode* PutString(IniNode* section, IniNode* anchor, const char* key, const String& value);
    IniNode* PutFloat(IniNode* section, IniNode* anchor, const char* key, float value);
    IniNode* PutInt(IniNode* section, IniNode* anchor, const char* key, int32_t value);
    IniNode* PutFlag(IniNode* section, IniNode* anchor, const char* key, bool value);

    // Getters.
    bool IsToolRunning() const { return toolRunning != 0; }
    bool EngSubtitles() const { return engSubtitles != 0; }
    bool MiniMap() const { return miniMap != 0; }
    int32_t AntiAliasing() const { return antiAliasing; }
    bool EnhancedShadows() const { return enhancedShadows != 0; }
    bool Force43() const { return force43 != 0; }
    bool Force169() const { return force169 != 0; }
    bool FullScreen() const { return fullScreen != 0; }
    int32_t WindowX() const { return windowX; }
    int32_t WindowY() const { return windowY; }
    int32_t WindowWidth() const { return windowWidth; }
    int32_t WindowHeight() const { return windowHeight; }
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    float CutsceneVolume() const { return cutsceneVolume; }
    // The aim factor: the aim sensitivity times 1.5 plus 0.5, clamped to 0.5 to 2.0 when loaded.
    float EffectiveAimSensitivity() const { return effectiveAimSensitivity; }
    // Two further look factors, kept at their defaults.
    float LookScaleA() const { return lookScaleA; }
    float LookScaleB() const { return lookScaleB; }
    float AimSensitivity() const { return aimSensitivity; }
    float DeadzoneLS() const { return deadzoneLS; }
    float DeadzoneRS() const { return deadzoneRS; }
    bool PadInUse() const { return padInUse != 0; }
    bool Vibration() const { return vibration != 0; }
    bool InvertY() const { return invertY != 0; }
    bool InvertX() const { return invertX != 0; }
    const int32_t* KeyboardBindings() const { return keyboard; }
    const int32_t* MouseBindings() const { return mouse; }
    const int32_t* PadBindings() const { return pad; }
    bool IsChanged() const { return changed != 0; }
    bool IsSavePending() const { return savePending != 0; }
    bool ToolSucceeded() const { return toolSucceeded != 0; }
    bool ToolFirstRun() const { return toolFirstRun != 0; }
    int32_t Version() const { return version; }
    IniDocument& Document() { return document; }

    // Setters of the persisted options: store and set the changed flag.
    void SetEngSubtitles(bool on);
    void SetMiniMap(bool on);
    void SetAntiAliasing(int32_t value);
    void SetEnhancedShadows(bool on);
    void SetForce43(bool on);
    void SetForce169(bool on);
    void SetFullScreen(bool on);
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetCutsceneVolume(float volume);
    void SetVibration(bool on);
    void SetInvertY(bool on);
    void SetInvertX(bool on);
    // The three pad options together; the changed flag only when one of them differs.
    void SetPadOptions(bool vibrationOn, bool invertYOn, bool invertXOn);
    // Kept by the frame; not persisted.
    void SetPadInUse(bool on) { padInUse = on; }

private:
    static uint32_t ToolThreadEntry(void* argument);
    static void SaveCallback(void* context) { static_cast<Settings*>(context)->SaveIfDirty(); }
    // The tool procedure (SettingsConfigTool.cpp).
    void RunConfigurationTool();
    // Runs a window operation on the window's loop (at once when it runs calls in place).
    void PostWindowOperation(void (*operation)(void* window));

    std::atomic<uint8_t> toolRunning{0};
    uint8_t engSubtitles = 1;
    uint8_t miniMap = 1;
    int32_t antiAliasing = 1;
    uint8_t enhancedShadows = 1;
    uint8_t force43 = 0;
    uint8_t force169 = 1;
    uint8_t fullScreen = 1;
    int32_t windowX = 0;
    int32_t windowY = 0;
    int32_t windowWidth = 1280;
    int32_t windowHeight = 960;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    float cutsceneVolume = 1.0f;
    float effectiveAimSensitivity = kDefaultAimSensitivity;
    float aimSensitivity = kDefaultAimSensitivity;
    float deadzoneLS = kDefaultDeadzoneLS;
    float deadzoneRS = kDefaultDeadzoneRS;
    float lookScaleA = 1.0f;
    float lookScaleB = 3.0f;
    uint8_t padInUse = 0;
    uint8_t vibration = 1;
    uint8_t invertY = 0;
    uint8_t invertX = 0;
    int32_t keyboard[kKeyboardActionCount];
    int32_t mouse[kMouseActionCount];
    int32_t pad[kPadActionCount];
    SettingsWindow::MoveNode moveNode;
    SettingsWindow::SizeNode sizeNode;
    SettingsWindow::FullScreenNode fullScreenNode;
    IniDocument document;
    // Set by the main thread's setters and cleared by the save on the resource loop.
    std::atomic<uint8_t> changed{0};
    std::atomic<uint8_t> savePending{0};
    std::atomic<uint8_t> toolFirstRun{0};
    std::atomic<uint8_t> toolSucceeded{0};
    int32_t version = kVersion;
    ThreadHandle toolThread;

    const char* applicationName = "KVZ2";
    const char* settingsFileName = "kvz2.ini";
    CommandLoop* saveLoop = nullptr;
    SettingsWindow* window = nullptr;
    SettingsPresentation* presentation = nullptr;
};
