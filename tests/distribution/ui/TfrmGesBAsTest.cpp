/*
 * Drives the players-base management dialog TfrmGesBAs through its buttons and list, then checks
 * the files under the fixture's bases folder and the messages the fixture records. The helpers
 * reach child widgets by object name. create types into Edit1 and clicks Button1, select makes an
 * exact list entry current, and listed reads the list back. The tests cover creating, deleting and
 * choosing a base, including refused names, a missing folder, a missing recycle bin and a device
 * that fails when the file is opened or closed.
 */
#include "distribution/ui/TfrmGesBAs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

#include "app/Texts.h"
#include "distribution/ui/DistributionFixture.h"
#include "support/FailingFile.h"

namespace qv {
namespace {

class GesBAs : public test::DistributionFixture {
protected:
    // Copies ListBox1 row by row, so one assertion compares the whole list, order included.
    static std::vector<std::string> listed(TfrmGesBAs& w) {
        auto* list = child<QListWidget>(w, "ListBox1");
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // Goes through the same widgets a user would, so the dialog's own name checks and messages run
    // on each call.
    void create(TfrmGesBAs& w, const QString& name) {
        child<QLineEdit>(w, "Edit1")->setText(name);
        child<QPushButton>(w, "Button1")->click();
    }
    void select(TfrmGesBAs& w, const std::string& name) {
        auto* list = child<QListWidget>(w, "ListBox1");
        // Matches the displayed text exactly. The assertion stops the test if the name is absent
        // or listed twice, so a later click never acts on the wrong row.
        const auto found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
    }
};

TEST_F(GesBAs, CreateCleansTheNameAndRefusesWhatCannotBeMade) {
    TfrmGesBAs w(services);
    w.show();
    // Outer spaces are trimmed and the slash becomes a dash, so " Club/2024 " is expected as an
    // empty "Club-2024.dat", with no message and the edit box cleared.
    create(w, " Club/2024 ");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(listed(w), (std::vector<std::string>{"Club-2024.dat"}));
    EXPECT_EQ(test::readBytes(bases + "/Club-2024.dat").size(), 0u);
    EXPECT_TRUE(child<QLineEdit>(w, "Edit1")->text().isEmpty());

    // Gives the existing base three bytes, so the checks after the refused attempts can show that
    // it was neither overwritten nor truncated.
    test::writeBytes(bases + "/Club-2024.dat", {1, 2, 3});
    struct Case {
        QString name;
        std::string text;
    } cases[] = {
        {"", Lgn(382)},
        {"   ", Lgn(388)},  // nothing left: no ".dat" file is made
        {"Club:2024", Lgn(390) + "\n" + Lgn(312)},
    };
    // Each refused name must produce exactly one "Remarque" message with the expected text, and
    // the edit box must still be emptied.
    for (const auto& c : cases) {
        messages.clear();
        create(w, c.name);
        ASSERT_EQ(messages.shown.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(messages.last().title, "Remarque");
        EXPECT_EQ(messages.last().text, c.text);
        EXPECT_TRUE(child<QLineEdit>(w, "Edit1")->text().isEmpty());
    }
    // The all-spaces case trims to nothing; this confirms that no file made of the extension alone
    // was created.
    EXPECT_FALSE(std::filesystem::exists(bases + "/.dat"));
    // A name the system refuses is reported as a failure to create, not as a taken name.
    messages.clear();
    // A 300-character name is refused by the file system, not by the dialog's own checks, so an
    // Error is expected while the existing base and the list stay as they were.
    create(w, QString(300, 'x'));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().type, DlgType::Error);
    EXPECT_EQ(test::readBytes(bases + "/Club-2024.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(listed(w), (std::vector<std::string>{"Club-2024.dat"}));

    // Removing the whole folder makes creation fail for a reason unrelated to the name; after
    // FormActivate the list shows two placeholder lines instead of bases.
    std::filesystem::remove_all(bases);
    messages.clear();
    create(w, "Club");
    EXPECT_EQ(messages.last().text, Lgn(389) + "\n" + Lgn(312));
    w.FormActivate();
    EXPECT_EQ(listed(w), (std::vector<std::string>{"Images indisponibles", "Créez un répertoire ..."}));
}

// A device that refuses the new file, or fails while closing it: the error is shown, no base is left
// behind under that name, and the same name can be created once the device is sound.
TEST_F(GesBAs, CreationOnAFailingDevice) {
    TfrmGesBAs w(services);
    w.show();
    // One pass fails at open and one at close. Each pass expects a single Error naming Club.dat,
    // an empty folder and an empty list, so no partial file survives either failure.
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "open" : "close");
        auto plan = std::make_shared<test::FailPlan>();
        plan->failOpen = atOpen;
        plan->failClose = !atOpen;
        w.setFileOpener(test::failingOpener(plan));
        messages.clear();
        create(w, "Club");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.last().type, DlgType::Error);
        EXPECT_EQ(messages.last().text, "Impossible de créer la base de données Club.dat.");
        EXPECT_TRUE(test::namesInFolder(bases).empty());
        EXPECT_TRUE(listed(w).empty());
    }
    // An empty opener returns the dialog to normal file access, after which the same name is
    // created without any message.
    w.setFileOpener({});
    messages.clear();
    create(w, "Club");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(listed(w), std::vector<std::string>{"Club.dat"});
}

TEST_F(GesBAs, DeleteAsksAndMovesToTheTrash) {
    test::writeBytes(bases + "/A.dat", {});
    test::writeBytes(bases + "/B.dat", {});
    TfrmGesBAs w(services);
    w.show();
    // Clicking delete with nothing selected only shows a notice.
    child<QPushButton>(w, "Button2")->click();
    EXPECT_EQ(messages.last().text, Lgn(383) + "\n" + Lgn(384));

    select(w, "A.dat");
    // The recording message sink replays queued answers, so the answer is queued before the click.
    // No must keep A.dat, and the question must default to No.
    messages.queueAnswer(ResNo);
    child<QPushButton>(w, "Button2")->click();
    EXPECT_EQ(messages.last().text, Lgn(386));
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_TRUE(std::filesystem::exists(bases + "/A.dat"));

    select(w, "A.dat");
    messages.queueAnswer(ResYes);
    child<QPushButton>(w, "Button2")->click();
    // When a trash is available, Yes passes the full path to the shell's trash, and the list drops
    // the entry.
    EXPECT_EQ(shell.trashed, (std::vector<std::string>{bases + "/A.dat"}));
    EXPECT_EQ(listed(w), (std::vector<std::string>{"B.dat"}));

    // No recycle bin: told so, and No (the default) keeps the base.
    shell.hasTrash = false;
    select(w, "B.dat");
    // Two answers are queued: the first confirms the deletion, and the second answers the
    // follow-up whose text contains Lgn(801). With No there, B.dat stays and nothing is deleted
    // outright.
    messages.queueAnswer(ResYes);
    messages.queueAnswer(ResNo);
    child<QPushButton>(w, "Button2")->click();
    EXPECT_EQ(messages.last().defaultButton, unsigned(BtnNo));
    EXPECT_NE(messages.last().text.find(Lgn(801)), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(bases + "/B.dat"));
    EXPECT_TRUE(shell.deleted.empty());

    select(w, "B.dat");
    // The file disappears while it is still listed, so delete reports a missing base instead of
    // asking.
    std::filesystem::remove(bases + "/B.dat");
    child<QPushButton>(w, "Button2")->click();
    EXPECT_EQ(messages.last().text, Lgn(385) + "\n" + Lgn(312));
}

TEST_F(GesBAs, ChooseHandsTheBaseBack) {
    test::writeBytes(bases + "/Club.dat", {});
    TfrmGesBAs w(services);
    w.show();
    // Counts baseChosen emissions, so the test can check that the signal fires once, and only on a
    // successful choice.
    QSignalSpy chosen(&w, &TfrmGesBAs::baseChosen);
    // With no selection, Choose does nothing: the dialog stays open and shows no message.
    child<QListWidget>(w, "ListBox1")->clearSelection();
    child<QPushButton>(w, "Button3")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(messages.shown.empty());

    select(w, "Club.dat");
    // The rename makes the selected entry stale, so Choose must report it and keep the dialog
    // open.
    std::filesystem::rename(bases + "/Club.dat", bases + "/Other.dat");
    child<QPushButton>(w, "Button3")->click();
    EXPECT_EQ(messages.last().text, Lgn(387) + "\n" + Lgn(312));
    EXPECT_TRUE(w.isVisible());

    // FormActivate rereads the folder so that Other.dat can be selected. Choosing it accepts and
    // hides the dialog, and the name comes back through chosenBase and one signal.
    w.FormActivate();
    select(w, "Other.dat");
    child<QPushButton>(w, "Button3")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.chosenBase(), "Other.dat");
    ASSERT_EQ(chosen.count(), 1);
}

}  // namespace
}  // namespace qv
