/*
 * Runs copyFile for a window. Copy makes a fresh progress window for each copy and ties the cancel
 * and progress hooks to it. It takes the event pump from the services, then hides and destroys the
 * window when copyFile returns.
 */
#include "backup/ui/TFileCopy.h"

#include <memory>

#include "backup/ui/TFileProg.h"

namespace qv::backup {

TFileCopy::TFileCopy(qv::Services& services, QWidget* window) : QObject(window), services_(services), window_(window) {
    setObjectName("FileCopy1");
}

CopyOutcome TFileCopy::Copy(const std::function<bool(const std::string&)>& accept) {
    auto window = std::make_unique<TFileProg>(window_);
    progress_ = window.get();
    window->show();
    CopyHooks hooks;
    hooks.pumpEvents = services_.pumpEvents;
    hooks.cancelled = [w = window.get()] { return w->cancelled(); };
    hooks.progress = [w = window.get()](int percent) { w->setPosition(percent); };
    hooks.accept = accept;
    hooks.opener = opener_;
    const CopyOutcome outcome = copyFile(source_.toStdString(), destination_.toStdString(), hooks);
    window->hide();
    // Cleared before the window is destroyed, so progressWindow gives nullptr once Copy has
    // returned.
    progress_ = nullptr;
    return outcome;
}

}  // namespace qv::backup
