/*
 * Implements the settings, shell, clock and file-dialog services over Qt. Each settings call opens
 * a fresh QSettings on the same organisation and application names, so a read sees what an earlier
 * write synced. moveToTrash and openDocument return false for a missing path without calling Qt.
 * The clock formats with the system locale and counts ticks from its first use.
 */
#include "app/platform/QtServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "app/Paths.h"

namespace qv {

bool QtSettingsBackend::read(const std::string& name, std::string& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "kv", "zuriverudaro");
    if (s.status() != QSettings::NoError) return false;
    // A name that is absent reads as an empty string and still returns true; only a settings error
    // returns false.
    value = s.value(qs(name)).toString().toStdString();
    return true;
}

bool QtSettingsBackend::write(const std::string& name, const std::string& value) {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "kv", "zuriverudaro");
    if (!s.isWritable()) return false;
    s.setValue(qs(name), qs(value));
    // Synced before the status is checked, so a failed write is reported by this call rather than
    // later.
    s.sync();
    return s.status() == QSettings::NoError;
}

std::string QtShell::localAppDataFolder() {
    // The generic per-user data location (XDG_DATA_HOME here, %LOCALAPPDATA% on Windows), without
    // the application's own sub-folder: the program adds "Quilvane" itself.
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty()) return {};
    // cleanPath drops trailing separators and resolves "." and ".." before the separators are made
    // native.
    return QDir::toNativeSeparators(QDir::cleanPath(path)).toStdString();
}

std::string QtShell::programFolder() {
    // Where the shipped files are: beside the program, or under share/quilvane of an installed one.
    const std::string here = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
    return QDir::toNativeSeparators(qs(shippedFilesFolder(here))).toStdString();
}

bool QtShell::moveToTrash(const std::string& path) {
    const QString p = qs(path);
    if (!QFile::exists(p)) return false;
    return QFile::moveToTrash(p);
}

bool QtShell::deleteFile(const std::string& path) {
    return QFile::remove(qs(path));
}

bool QtShell::openDocument(const std::string& path) {
    const QString p = qs(path);
    if (!QFile::exists(p)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

std::string QtClock::shortDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string QtClock::dateTime() {
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return (loc.toString(now.date(), QLocale::ShortFormat) + " " + now.time().toString("HH:mm:ss")).toStdString();
}

std::string QtClock::longDateTime() {
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The locale's long time format without its time zone ("tt": hours, minutes, seconds).
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    // Removing every 't' drops the zone field, e.g. "HH:mm:ss t" becomes "HH:mm:ss ", and the trim
    // below removes the space left behind.
    timeFormat.remove('t');
    // Day and month names come from the locale, but the order of the date fields is fixed by this
    // pattern.
    return (loc.toString(now.date(), "ddd d MMM yyyy") + " " + loc.toString(now.time(), timeFormat.trimmed()))
        .toStdString();
}

std::int64_t QtClock::tickMs() {
    // Started by the first call, so the first tick reads about 0 and later ticks count
    // milliseconds from that moment.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void QtClock::sleepMs(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

std::string QtFileDialogs::chooseFolder(const std::string& title, const std::string& start) {
    // QFileDialog returns an empty string when the user cancels, and that is what callers receive.
    return QFileDialog::getExistingDirectory(parent_, qs(title), qs(start)).toStdString();
}

std::string QtFileDialogs::saveFile(const std::string& title, const std::string& start, const std::string& filter) {
    return QFileDialog::getSaveFileName(parent_, qs(title), qs(start), qs(filter)).toStdString();
}

std::string QtFileDialogs::openFile(const std::string& title, const std::string& start, const std::string& filter) {
    return QFileDialog::getOpenFileName(parent_, qs(title), qs(start), qs(filter)).toStdString();
}

PumpEvents qtPumpEvents() {
    // Handles the events already pending and returns at once; it does not wait for new ones.
    return [] { QCoreApplication::processEvents(); };
}

}  // namespace qv
