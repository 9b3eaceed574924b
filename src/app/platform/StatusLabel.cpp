#include "app/platform/StatusLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace qv {

namespace {

class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("qv::StatusLabel") && object && object->isWidgetType())
        return new StatusAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(statusFactory);
        return true;
    }();
    (void)installed;
    // A label with no accessible name of its own tells of every new text itself; this one tells
    // only of the texts it announces. (Its name, for screen readers, is its text.)
    setAccessibleName(QStringLiteral("status"));
}

void StatusLabel::announce(const QString& text) {
    if (text == this->text() || text.isEmpty()) {
        setText(text);
        return;
    }
    setText(text);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    emit announced(text);
}

}  // namespace qv
