#pragma once
// Names that say which, for screen readers.
class QGroupBox;
class QString;
class QWidget;

namespace qv {

// Each radio button of a group box is read with the group's question ("Full screen: No"), not as
// one more "No": call it again when the captions change.
void nameChoicesByQuestion(QGroupBox* question);

// A control read with the group it sits in ("Stub: Line 1"), where another group holds its twin.
void nameWithGroup(const QGroupBox* group, QWidget* control, const QString& what);

}  // namespace qv
