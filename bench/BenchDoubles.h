#pragma once
// The services a benchmark hands the program when nothing outside may answer: settings kept in
// memory, a scratch data folder, no sound and no file dialogs.
#include <map>
#include <string>

#include "app/FileDialogs.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"

namespace qv::bench {

class MapSettings final : public SettingsBackend {
public:
    bool read(const std::string& name, std::string& value) override {
        const auto it = values.find(name);
        value = it == values.end() ? std::string() : it->second;
        return true;
    }
    bool write(const std::string& name, const std::string& value) override {
        values[name] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

// The data folder (and the shipped files) in one scratch folder; nothing goes to a trash or a viewer.
class ScratchShell final : public Shell {
public:
    std::string localAppDataFolder() override { return folder; }
    std::string programFolder() override { return folder; }
    bool moveToTrash(const std::string&) override { return false; }
    bool deleteFile(const std::string&) override { return false; }
    bool openDocument(const std::string&) override { return false; }
    std::string folder;
};

class Silence final : public Sound {
public:
    void loop(const std::string&) override {}
    void stop() override {}
    void playToEnd(const std::string&) override {}
};

class NoDialogs final : public FileDialogs {
public:
    std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
    std::string saveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string openFile(const std::string&, const std::string&, const std::string&) override { return {}; }
};

}  // namespace qv::bench
