#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Messages;

// Raw access to the per-user key-value store (QSettings in the program, a map in tests).
// Each call opens, does one read or write, and closes; false means the store failed.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // Sets value ("" when absent) and returns true, or returns false when the store cannot be read.
    virtual bool read(const std::string& name, std::string& value) = 0;
    virtual bool write(const std::string& name, const std::string& value) = 0;
};

struct SettingDef {
    const char* name;
    const char* fallback;  // the default a window uses when the value does not exist
};

// Every setting the program reads or writes, with its default.
const std::vector<SettingDef>& settingsTable();
// The default of a setting of the table; "" for a name not in the table.
std::string settingDefault(const std::string& name);

// The settings store: text values under one key; absent and "" are the same. A store that fails (a
// read-only settings folder, a folder in place of the settings file) shows its French error once,
// with the reason that the session goes on without keeping settings, and from then on keeps the values
// written in memory for the rest of the session: the folder settings written at start-up (the default
// data folders) still reach every window, and no further error box appears.
class SettingsStore {
public:
    SettingsStore(SettingsBackend& backend, Messages& messages);

    std::string read(const std::string& name);
    void write(const std::string& name, const std::string& value);
    bool exists(const std::string& name);
    bool hasStartedBefore();
    void markStarted();

    // Exists, then Read; the table's default when the value does not exist.
    std::string readOr(const std::string& name);
    // Yes/no values: true for "O", false for "N", nothing for any other text.
    std::optional<bool> readYesNo(const std::string& name);
    void writeYesNo(const std::string& name, bool yes);

    // True once the store has failed: values written since then live in memory only.
    bool sessionOnly() const { return sessionOnly_; }

    static constexpr const char* kReadError = "Une erreur est survenue lors de la lecture dans la base de registre.";
    static constexpr const char* kWriteError = "Une erreur est survenue lors de l'écriture dans la base de registre.";

private:
    void failed(const char* error);

    SettingsBackend& backend_;
    Messages& messages_;
    bool sessionOnly_ = false;
    std::map<std::string, std::string> session_;  // written after the first failure
};

}  // namespace qv
