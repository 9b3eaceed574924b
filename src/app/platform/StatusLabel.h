#pragma once
// A label whose text is news: announce() shows a new text and tells screen readers once (its
// accessible role is a status bar, and the change is one name event); a screen reader reads the text
// whole on demand. Its caption (what the news is about) is its accessible description; setText()
// changes the text without announcing it.
#include <QLabel>

namespace qv {

class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent = nullptr);

    // Shows text and announces it (nothing when it is already shown, or empty).
    void announce(const QString& text);

signals:
    // A text was announced (the one accessibility event was sent).
    void announced(const QString& text);
};

}  // namespace qv
