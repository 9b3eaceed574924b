#include "app/platform/QtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "app/Texts.h"

namespace qv {

namespace {
QString withLineBreaks(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}
}  // namespace

DialogTexts& QtMessages::texts() {
    static DialogTexts t;
    return t;
}

void QtMessages::resetToDefaults() {
    texts() = DialogTexts{};
}

bool QtMessages::loadLanguageFile(const QString& path) {
    if (!QFile::exists(path)) return false;
    QSettings ini(path, QSettings::IniFormat);
    DialogTexts& t = texts();
    auto get = [&](const char* section, const char* key) {
        return ini.value(QString("%1/%2").arg(section, key)).toString();
    };
    t.warning = get("DLG Type", "DlgWarning");
    t.error = get("DLG Type", "DlgError");
    t.information = get("DLG Type", "DlgInformation");
    t.confirm = get("DLG Type", "DlgConfirm");
    t.yes = get("Button Names", "Yes");
    t.no = get("Button Names", "No");
    t.ok = get("Button Names", "OK");
    t.cancel = get("Button Names", "Cancel");
    t.abort = get("Button Names", "Abort");
    t.retry = get("Button Names", "Retry");
    t.ignore = get("Button Names", "Ignore");
    t.all = get("Button Names", "All");
    t.noToAll = get("Button Names", "NoToAll");
    t.yesToAll = get("Button Names", "YesToAll");
    t.help = get("Button Names", "Help");
    return true;
}

void QtMessages::infoBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title), withLineBreaks(text), QMessageBox::Ok,
                    parent_ ? parent_ : QApplication::activeWindow());
    box.exec();
}

int QtMessages::dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons,
                       unsigned defaultButton) {
    const DialogTexts& t = texts();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = QString::fromStdString(title);
    switch (type) {
        case DlgType::Warning:
            icon = QMessageBox::Warning;
            if (caption.isEmpty()) caption = t.warning;
            break;
        case DlgType::Error:
            icon = QMessageBox::Critical;
            if (caption.isEmpty()) caption = t.error;
            break;
        case DlgType::Information:
            icon = QMessageBox::Information;
            if (caption.isEmpty()) caption = t.information;
            break;
        case DlgType::Confirmation:
            icon = QMessageBox::Question;
            if (caption.isEmpty()) caption = t.confirm;
            break;
        case DlgType::Custom:
            if (caption.isEmpty()) caption = QString::fromStdString(Lgn(0));
            break;
    }
    QMessageBox box(icon, caption, withLineBreaks(text), QMessageBox::NoButton,
                    parent_ ? parent_ : QApplication::activeWindow());
    struct Choice {
        unsigned flag;
        QMessageBox::ButtonRole role;
        QString caption;
        int result;
    };
    const Choice choices[] = {
        {BtnYes, QMessageBox::YesRole, t.yes, ResYes},
        {BtnNo, QMessageBox::NoRole, t.no, ResNo},
        {BtnOK, QMessageBox::AcceptRole, t.ok, ResOK},
        {BtnCancel, QMessageBox::RejectRole, t.cancel, ResCancel},
        {BtnYesToAll, QMessageBox::YesRole, t.yesToAll, ResYesToAll},
    };
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& c : choices) {
        if (!(buttons & c.flag)) continue;
        QPushButton* b = box.addButton(c.caption, c.role);
        made.emplace_back(b, c.result);
        if (defaultButton == c.flag) box.setDefaultButton(b);
    }
    if (made.empty()) made.emplace_back(box.addButton(t.ok, QMessageBox::AcceptRole), ResOK);
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    return (buttons & BtnCancel) ? ResCancel : ((buttons & BtnNo) ? ResNo : ResOK);
}

void QtMessages::plain(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), withLineBreaks(text), QMessageBox::Ok,
                    parent_ ? parent_ : QApplication::activeWindow());
    box.exec();
}

}  // namespace qv
