#include "app/platform/AccessibleNames.h"

#include <QGroupBox>
#include <QRadioButton>

namespace qv {

namespace {

// A caption as it is read: no shortcut mark, no trailing stop or colon.
QString spoken(QString caption) {
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char('.')) || caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption.trimmed();
}

}  // namespace

void nameChoicesByQuestion(QGroupBox* question) {
    for (QRadioButton* r : question->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        nameWithGroup(question, r, r->text());
}

void nameWithGroup(const QGroupBox* group, QWidget* control, const QString& what) {
    control->setAccessibleName(spoken(group->title()) + QStringLiteral(": ") + spoken(what));
}

}  // namespace qv
