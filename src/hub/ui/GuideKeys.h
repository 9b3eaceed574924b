#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace qv {

// F1 in any window of the program opens the user guide at that window's page (GuidePages.h holds the
// pages). Installed once on the application, it sees F1 before any window does; the guide opens
// once the key's event is over, through the opener it is handed (the hub's help window).
class GuideKeys : public QObject {
    Q_OBJECT
public:
    // window: where F1 was pressed; page: relative to the help file, "" for the contents.
    using Opener = std::function<void(QWidget* window, const QString& page)>;
    GuideKeys(Opener opener, QObject* parent);

    // The page of the guide for a widget: the page of its window or of the first window it sits in
    // that has one.
    static QString pageFor(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Opener opener_;
};

}  // namespace qv
