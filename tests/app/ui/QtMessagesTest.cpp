// The real message boxes, answered from the keyboard as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "app/Edition.h"
#include "app/platform/QtMessages.h"
#include "support/ui/ModalHelper.h"

using namespace qv;

namespace {

// What one box looked like, and how it was answered.
struct Seen {
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> standard;  // one per button; NoButton for a button of its own
    QStringList captions;
};

// Shows a box through show(), records it and answers it with the key.
Seen showAndAnswer(const std::function<void()>& show, Qt::Key key = Qt::Key_Return) {
    Seen seen;
    test::onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        seen.title = box->windowTitle();
        seen.format = box->textFormat();
        for (QAbstractButton* b : box->buttons()) {
            seen.standard << box->standardButton(b);
            seen.captions << b->text();
        }
        QTest::keyClick(box, key);
    });
    show();
    return seen;
}

class QtMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QtMessages::resetToDefaults();
        setEdition(editionFor(EditionId::UK));
    }
    void TearDown() override {
        QtMessages::resetToDefaults();
        setEdition(editionFor(EditionId::US));
    }
    QtMessages messages;
};

}  // namespace

TEST_F(QtMessagesTest, EnterPressesTheNamedDefaultButton) {
    struct Case {
        unsigned buttons, defaultButton;
        int answer;
    };
    const Case cases[] = {
        {BtnYes | BtnNo, BtnNo, ResNo},
        {BtnYes | BtnNo, BtnYes, ResYes},
        {BtnYes | BtnNo, 0, ResYes},  // no default named: the first button
        {BtnYes | BtnNo | BtnCancel | BtnYesToAll, BtnCancel, ResCancel},
        {BtnYes | BtnNo | BtnCancel | BtnYesToAll, BtnYesToAll, ResYesToAll},
    };
    for (const Case& c : cases) {
        int answer = 0;
        showAndAnswer([&] { answer = messages.dialog("", "Delete?", DlgType::Custom, c.buttons, c.defaultButton); });
        EXPECT_EQ(answer, c.answer) << c.buttons << " default " << c.defaultButton;
    }
    // Escape answers No to a Yes / No question.
    int answer = 0;
    showAndAnswer([&] { answer = messages.dialog("", "Delete?", DlgType::Custom, BtnYes | BtnNo, BtnYes); },
                  Qt::Key_Escape);
    EXPECT_EQ(answer, ResNo);
}

TEST_F(QtMessagesTest, EveryBoxHasTheSameButtonsAndTheEditionsTitle) {
    const Seen info = showAndAnswer([&] { messages.infoBox("Information", "Saved."); });
    const Seen dialog = showAndAnswer([&] { messages.dialog("", "Enter a numbered value.", DlgType::Custom, BtnOK); });
    const Seen error = showAndAnswer([&] { messages.dialog("", "Failed.", DlgType::Error, BtnOK); });
    const Seen plain = showAndAnswer([&] { messages.plain("Please select an item from the list."); });
    using L = QList<QMessageBox::StandardButton>;
    for (const Seen* s : {&info, &dialog, &error, &plain}) {
        EXPECT_EQ(s->standard, L{QMessageBox::Ok}) << s->title.toStdString();
        EXPECT_EQ(s->captions, QStringList{"OK"}) << s->title.toStdString();
        EXPECT_EQ(s->format, Qt::PlainText) << s->title.toStdString();  // a typed name is never markup
    }
    EXPECT_EQ(info.title, "Information");
    EXPECT_EQ(dialog.title, "Reror odez - Ireza zarez");
    EXPECT_EQ(error.title, "Erreur");  // the dialog type's title from the language file
    EXPECT_EQ(plain.title, "Reror odez - Ireza zarez");
    setEdition(editionFor(EditionId::French));
    EXPECT_EQ(showAndAnswer([&] { messages.plain("x"); }).title, "Quilvane");
}

TEST_F(QtMessagesTest, CaptionsComeFromTheLanguageFileOrThePlatform) {
    QtMessages::texts().yes = "&Oui";
    QtMessages::texts().no = "";  // missing from the language file
    const Seen seen = showAndAnswer([&] { messages.dialog("", "?", DlgType::Confirmation, BtnYes | BtnNo, BtnNo); });
    ASSERT_EQ(seen.captions.size(), 2);
    EXPECT_EQ(seen.captions[seen.standard.indexOf(QMessageBox::Yes)], "&Oui");
    EXPECT_FALSE(seen.captions[seen.standard.indexOf(QMessageBox::No)].isEmpty());
}
