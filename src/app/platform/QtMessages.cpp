/*
 * Shows the program's modal message boxes through QMessageBox. Button captions and default titles
 * come from one set of dialog texts that every instance shares; they are French by default and
 * replaced by a language file. infoBox, dialog and plain all go through runBox. runBox turns the
 * caller's button flags into Qt standard buttons and turns the clicked button back into a result
 * code.
 */
#include "app/platform/QtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "app/LanguageFile.h"
#include "app/Texts.h"

namespace qv {

namespace {
// The texts hold Windows line breaks (text 25, for one), while QMessageBox breaks on "\n". "\r\n"
// is replaced first so it becomes one break, not two.
QString withLineBreaks(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}
}  // namespace

DialogTexts& QtMessages::texts() {
    // A function-local static, so the captions are built on first use, whoever calls first.
    static DialogTexts t;
    return t;
}

void QtMessages::resetToDefaults() {
    texts() = DialogTexts{};
}

bool QtMessages::loadLanguageFile(const QString& path) {
    if (!QFile::exists(path)) return false;
    // An unreadable file counts as an empty one. Every caption becomes empty, so runBox keeps the
    // platform's button texts, and empty titles fall back to the edition title.
    const LanguageTexts read = readLanguageFile(path.toStdString()).value_or(LanguageTexts{});
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    DialogTexts& t = texts();
    t.warning = q(read.warning);
    t.error = q(read.error);
    t.information = q(read.information);
    t.confirm = q(read.confirm);
    t.yes = q(read.yes);
    t.no = q(read.no);
    t.ok = q(read.ok);
    t.cancel = q(read.cancel);
    t.abort = q(read.abort);
    t.retry = q(read.retry);
    t.ignore = q(read.ignore);
    t.all = q(read.all);
    t.noToAll = q(read.noToAll);
    t.yesToAll = q(read.yesToAll);
    t.help = q(read.help);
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

// This order is both the order in which buttons are added and the order in which clicks are mapped
// back. A flag with no entry here adds no button.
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
    // With no parent given, the box is placed over the active window.
    QMessageBox box(icon, title.isEmpty() ? editionTitle() : title, withLineBreaks(text), QMessageBox::NoButton,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    // A request with no buttons gets a lone OK, so the box can always be closed with a button.
    if (buttons == 0) buttons = BtnOK;
    const DialogTexts& t = QtMessages::texts();
    for (const Choice& c : kChoices) {
        if (!(buttons & c.flag)) continue;
        QAbstractButton* b = box.addButton(c.standard);
        // A caption missing from the language file keeps the platform's own.
        if (!(t.*c.caption).isEmpty()) b->setText(t.*c.caption);
        // The default is matched by exact flag, so a default made of several flags combined sets
        // none.
        if (defaultButton == c.flag) box.setDefaultButton(c.standard);
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : kChoices)
        if ((buttons & c.flag) && clicked == c.standard) return c.result;
    // Reached when the clicked button matches no requested choice. The result is Cancel if it was
    // offered, else No, else OK; e.g. Yes|No gives ResNo.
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
    // An empty title takes the type's caption from the dialog texts. A Custom box gets no icon,
    // and an empty Custom title ends up as the edition title in runBox.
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
    // The edition title is always used; plain text has no title of its own.
    runBox(parent_, QMessageBox::NoIcon, editionTitle(), text, BtnOK, BtnOK);
}

}  // namespace qv
