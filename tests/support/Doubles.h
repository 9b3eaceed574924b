#pragma once
// Test doubles of the platform services.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"

namespace qv::test {

// Records every message and answers dialogs from a queue (OK when the queue is empty and the
// dialog has an OK button, otherwise the first button offered).
class RecordingMessages : public Messages {
public:
    enum class Kind { InfoBox, Dialog, Plain };
    struct Shown {
        Kind kind;
        std::string title;
        std::string text;
        DlgType type = DlgType::Custom;
        unsigned buttons = 0;
        int answer = 0;
        unsigned defaultButton = 0;  // as asked by the caller; 0 = the first button
    };

    void infoBox(const std::string& title, const std::string& text) override;
    using Messages::dialog;
    int dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons,
               unsigned defaultButton) override;
    void plain(const std::string& text) override;

    void queueAnswer(int answer) { answers.push_back(answer); }
    bool sawText(const std::string& piece) const;
    const Shown& last() const { return shown.back(); }
    void clear() { shown.clear(); }

    std::vector<Shown> shown;
    std::deque<int> answers;
};

// An in-memory settings store that can be told to fail.
class MemorySettings : public SettingsBackend {
public:
    bool read(const std::string& name, std::string& value) override;
    bool write(const std::string& name, const std::string& value) override;

    std::map<std::string, std::string> values;
    bool failReads = false;
    bool failWrites = false;
};

class FakeShell : public Shell {
public:
    std::string localAppDataFolder() override { return dataFolder; }
    std::string programFolder() override { return programDir; }
    bool moveToTrash(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    bool openDocument(const std::string& path) override;

    std::string dataFolder;
    std::string programDir;
    std::vector<std::string> trashed;
    std::vector<std::string> deleted;  // for good
    bool hasTrash = true;              // false: a system without a recycle bin
    std::vector<std::string> opened;
    bool openSucceeds = true;
};

// A clock that shows fixed texts; its tick advances on every sleep.
class FixedClock : public Clock {
public:
    std::string shortDate() override { return date; }
    std::string dateTime() override { return date + " " + time; }
    std::string longDateTime() override { return longText; }
    std::int64_t tickMs() override { return tick; }
    void sleepMs(int ms) override { tick += ms; }

    std::string date = "12/12/2026";
    std::string time = "20:41:13";
    std::string longText = "sam. 12 déc. 2026 20:41:13";
    std::int64_t tick = 0;
};

// Answers from a script, then from a simple deterministic generator when the script runs out.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : state_(seed) {}
    int uniform(int low, int high) override;
    void reseed() override { ++reseeds; }

    std::deque<int> script;  // values returned as they are (clamped into the range)
    int reseeds = 0;
    int calls = 0;

private:
    std::uint64_t state_;
};

class NullSound : public Sound {
public:
    void loop(const std::string& path) override { played.push_back("loop:" + path); }
    void stop() override { played.push_back("stop"); }
    void playToEnd(const std::string& path) override {
        played.push_back(path);
        if (onPlay) onPlay(path);
    }
    bool hasOutput() const override { return output; }
    std::vector<std::string> played;
    std::function<void(const std::string&)> onPlay;  // runs while a file plays to its end
    bool output = true;                              // false: a machine without an audio output
};

class ScriptedFileDialogs : public FileDialogs {
public:
    std::string chooseFolder(const std::string& title, const std::string&) override {
        asked.push_back({title, {}});
        return next();
    }
    std::string saveFile(const std::string& title, const std::string&, const std::string& filter) override {
        asked.push_back({title, filter});
        return next();
    }
    std::string openFile(const std::string& title, const std::string&, const std::string& filter) override {
        asked.push_back({title, filter});
        return next();
    }
    std::deque<std::string> answers;
    // The title and filter of every dialog asked for, in order.
    struct Asked {
        std::string title, filter;
    };
    std::vector<Asked> asked;

private:
    std::string next() {
        if (answers.empty()) return {};
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A double of every platform service, as members a window test fixture inherits (and hands to the
// window in its `Services`).
struct ServiceDoubles {
    explicit ServiceDoubles(std::uint64_t seed = 1) : random(seed) {}

    RecordingMessages messages;
    MemorySettings backend;
    SettingsStore settings{backend, messages};
    FakeShell shell;
    FixedClock clock;
    ScriptedRandom random;
    NullSound sound;
    ScriptedFileDialogs files;
};

}  // namespace qv::test
