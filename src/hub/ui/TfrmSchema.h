#pragma once
#include <QDialog>

#include "app/Services.h"

namespace qv {

// The workflow picture: a sizeable tool window whose picture fills the window, French or English
// after the edition's language code.
class TfrmSchema : public QDialog {
    Q_OBJECT
public:
    TfrmSchema(Services& services, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Draws the workflow picture, French or English, scaled to fill the given rectangle.
void drawWorkflowPicture(class QPainter& painter, const QRect& area, bool french);

}  // namespace qv
