#pragma once
// The players' page address as a QR code on a white square, with lines of text under it (the
// invitation and the address), sized to the room it is given.
#include <QString>
#include <QStringList>
#include <QWidget>

#include "draw/QrCode.h"

namespace qv::draw {

class FollowerQr : public QWidget {
    Q_OBJECT
public:
    explicit FollowerQr(QWidget* parent = nullptr);
    // The address to encode (empty: nothing shown) and the lines written under the code.
    void setAddress(const QString& url, const QStringList& lines = {});
    QString address() const { return url_; }
    const QrCode& code() const { return code_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString url_;
    QStringList lines_;
    QrCode code_;
};

}  // namespace qv::draw
