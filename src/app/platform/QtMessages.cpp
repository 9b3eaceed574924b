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

namespace {

// Every message box of the program is built here, so that all of them look alike: the platform's
// standard buttons (with their icons where the desktop shows them) under the captions of the
// dialog texts, plain text (a name typed by the user is never read as markup), the edition's
// title when none is given.
struct Choice {
    unsigned flag;
    QMessageBox::StandardButton standard;
    QString DialogTexts::*caption;
    int result;
};

const Choice kChoices[] = {
    {BtnYes, QMessageBox::Yes, &DialogTexts::yes, ResYes},
    {BtnNo, QMessageBox::No, &DialogTexts::no, ResNo},
    {BtnOK, QMessageBox::Ok, &DialogTexts::ok, ResOK},
    {BtnCancel, QMessageBox::Cancel, &DialogTexts::cancel, ResCancel},
    {BtnYesToAll, QMessageBox::YesToAll, &DialogTexts::yesToAll, ResYesToAll},
};

QString editionTitle() {
    return QString::fromStdString(Lgn(0));
}

int runBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const std::string& text, unsigned buttons,
           unsigned defaultButton) {
    QMessageBox box(icon, title.isEmpty() ? editionTitle() : title, withLineBreaks(text), QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    if (buttons == 0) buttons = BtnOK;
    const DialogTexts& t = QtMessages::texts();
    for (const Choice& c : kChoices) {
        if (!(buttons & c.flag)) continue;
        QAbstractButton* b = box.addButton(c.standard);
        // A caption missing from the language file keeps the platform's own.
        if (!(t.*c.caption).isEmpty()) b->setText(t.*c.caption);
        if (defaultButton == c.flag) box.setDefaultButton(c.standard);
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : kChoices)
        if ((buttons & c.flag) && clicked == c.standard) return c.result;
    return (buttons & BtnCancel) ? ResCancel : ((buttons & BtnNo) ? ResNo : ResOK);
}

}  // namespace

void QtMessages::infoBox(const std::string& title, const std::string& text) {
    runBox(parent_, QMessageBox::Information, QString::fromStdString(title), text, BtnOK, BtnOK);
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
            break;
    }
    return runBox(parent_, icon, caption, text, buttons, defaultButton);
}

void QtMessages::plain(const std::string& text) {
    runBox(parent_, QMessageBox::NoIcon, editionTitle(), text, BtnOK, BtnOK);
}

}  // namespace qv
