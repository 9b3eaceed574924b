/*
 * Declares the Qt-backed services that main builds and hands to the Services bundle, with two
 * helpers for moving strings between std::string and QString. The settings backend, shell and
 * clock hold no state. The file dialogs keep the widget they open over.
 */
#pragma once
// Qt implementations of the platform services.
#include <QString>
#include <memory>

#include "app/Clock.h"
#include "app/FileDialogs.h"
#include "app/Pump.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Sound.h"
#include "app/platform/QtSound.h"

class QWidget;

namespace qv {

// QString::fromStdString reads the bytes as UTF-8 and toStdString writes UTF-8, so text passes
// between the services and Qt in that encoding.
inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

// QSettings under organisation "kv", application "zuriverudaro": the registry key
// \Software\kv\zuriverudaro on Windows, a per-user file elsewhere.
class QtSettingsBackend final : public SettingsBackend {
public:
    // Returns false only when QSettings reports an error; a missing name yields an empty value.
    bool read(const std::string& name, std::string& value) override;
    bool write(const std::string& name, const std::string& value) override;
};

class QtShell final : public Shell {
public:
    std::string localAppDataFolder() override;
    std::string programFolder() override;
    bool moveToTrash(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    bool openDocument(const std::string& path) override;
};

class QtClock final : public Clock {
public:
    std::string shortDate() override;
    std::string dateTime() override;
    std::string longDateTime() override;
    std::int64_t tickMs() override;
    void sleepMs(int ms) override;
};

class QtFileDialogs final : public FileDialogs {
public:
    // The widget the dialogs open over. With nullptr, as main builds it, they open with no parent.
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    std::string chooseFolder(const std::string& title, const std::string& start) override;
    std::string saveFile(const std::string& title, const std::string& start, const std::string& filter) override;
    std::string openFile(const std::string& title, const std::string& start, const std::string& filter) override;

private:
    QWidget* parent_;
};

// Processes pending Qt events.
PumpEvents qtPumpEvents();

}  // namespace qv
