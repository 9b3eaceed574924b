#include "app/platform/ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv {

namespace {

// The one translator of the run: owned by the application, so that it lives as long as the dialogs.
QTranslator* gToolkitTranslator = nullptr;

}  // namespace

bool useToolkitLanguage(bool french) {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    if (gToolkitTranslator) {
        QCoreApplication::removeTranslator(gToolkitTranslator);
        delete gToolkitTranslator;
        gToolkitTranslator = nullptr;
    }
    if (!french) return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    gToolkitTranslator = translator;
    return true;
}

}  // namespace qv
