#pragma once
// The file copy component: copies FileSource to FileDestination (full paths) in 16 384-byte blocks
// while its progress window shows the progress and offers "Annuler". The copy goes into a temporary
// file beside the destination, which replaces the destination only when complete and accepted.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "app/Services.h"
#include "backup/FileCopy.h"
#include "backup/ui/TFileProg.h"

class QWidget;

namespace qv::backup {

class TFileCopy : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileSource READ fileSource WRITE setFileSource)
    Q_PROPERTY(QString FileDestination READ fileDestination WRITE setFileDestination)
public:
    // window: the window the progress window belongs to.
    TFileCopy(qv::Services& services, QWidget* window);

    QString fileSource() const { return source_; }
    void setFileSource(const QString& path) { source_ = path; }
    QString fileDestination() const { return destination_; }
    void setFileDestination(const QString& path) { destination_ = path; }

    // Stands in for the disk (tests).
    void setOpener(FileOpener opener) { opener_ = std::move(opener); }

    // Runs the copy with its progress window; accept (may be empty) checks the complete copy.
    CopyOutcome Copy(const std::function<bool(const std::string&)>& accept = {});

    // The progress window while a copy runs, else nullptr.
    TFileProg* progressWindow() const { return progress_; }

private:
    qv::Services& services_;
    QWidget* window_;
    QString source_, destination_;
    FileOpener opener_;
    QPointer<TFileProg> progress_;
};

}  // namespace qv::backup
