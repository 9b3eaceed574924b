// The help window: pages, links, Back and the find bar, driven from the keyboard.
#include "hub/ui/HelpViewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/Edition.h"
#include "support/GameBuilder.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(dir.path()) / "program";
        fs::create_directories(folder);
        write("Dudav.uvi",
              "<html><body><h1>Help</h1><p><a href=\"#backups\">Backups</a> <a href=\"more.html\">More</a> "
              "<a href=\"../outside.html\">Outside</a> <a href=\"https://example.org/\">Site</a> "
              "<a href=\"file:///etc/hostname\">File</a></p><p>The evening starts.</p>"
              "<h2><a name=\"backups\"></a>Backups</h2><p>The evening ends.</p></body></html>");
        write("more.html", "<html><body><p>Second page.</p></body></html>");
        std::ofstream(fs::path(dir.path()) / "outside.html") << "<p>Not help.</p>";
    }
    void write(const char* name, const char* html) { std::ofstream(folder / name) << html; }
    QString page(const char* name) const { return QString::fromStdString((folder / name).string()); }
    static void follow(HelpViewer& v, const char* link) { emit v.browser()->anchorClicked(QUrl(link)); }

    test::TempDir dir;
    fs::path folder;
};

}  // namespace

// Back starts disabled because nothing has been visited yet. Following a sibling page enables it,
// and clicking it returns to the first page.
TEST_F(Help, LinksStayInsideTheHelpAndBackReturns) {
    HelpViewer v(page("Dudav.uvi"));
    v.show();
    QSignalSpy external(&v, &HelpViewer::externalLinkRequested);
    QSignalSpy workflow(&v, &HelpViewer::workflowRequested);
    auto* back = v.findChild<QToolButton*>("btnBack");
    EXPECT_TRUE(v.browser()->toPlainText().startsWith("Help"));
    // Back is disabled here because the viewer has no page to return to yet.
    EXPECT_FALSE(back->isEnabled());

    follow(v, "more.html");
    EXPECT_EQ(v.browser()->source().fileName(), "more.html");
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(v.browser()->source().fileName(), "Dudav.uvi");

    // An in-page link keeps the same file and only sets the fragment. The source becomes
    // Dudav.uvi#backups, and the loop below compares against that.
    follow(v, "#backups");
    EXPECT_EQ(v.browser()->source().fragment(), "backups");

    // Outside the help's folder, another scheme: nothing happens. Web links go to the desktop.
    const QUrl before = v.browser()->source();
    // Each of these links must leave the source unchanged: a parent-folder page, a file URL, a
    // javascript URL, and a path that names a real page and then climbs out with "..".
    for (const char* link : {"../outside.html", "file:///etc/hostname", "javascript:alert(1)", "more.html/../../x"}) {
        follow(v, link);
        EXPECT_EQ(v.browser()->source(), before) << link;
    }
    // A page asked for by name (F1) is shown only from inside the help too.
    EXPECT_FALSE(v.showPage("../outside.html"));
    EXPECT_EQ(v.browser()->source(), before);
    // A page asked for with a fragment still resolves to the file inside the folder, so showPage
    // returns true and the browser moves to more.html.
    EXPECT_TRUE(v.showPage("more.html#x"));
    EXPECT_EQ(v.browser()->source().fileName(), "more.html");
    // Going back restores the #backups page, so the comparisons with before that follow hold
    // again.
    v.browser()->backward();
    // A web link is not loaded in the browser. It is reported once through externalLinkRequested,
    // carrying the clicked URL unchanged.
    follow(v, "https://example.org/");
    EXPECT_EQ(v.browser()->source(), before);
    ASSERT_EQ(external.count(), 1);
    EXPECT_EQ(external.at(0).at(0).toUrl(), QUrl("https://example.org/"));
    // The workflow link is not navigated either. It raises workflowRequested once.
    follow(v, HelpViewer::kWorkflowLink);
    EXPECT_EQ(workflow.count(), 1);
}

TEST_F(Help, FindBarFromTheKeyboard) {
    HelpViewer v(page("Dudav.uvi"));
    v.show();
    // The window must be active for key clicks to reach the focused widget and for focusWidget to
    // mean anything. The test stops if the platform cannot activate it.
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    auto* bar = v.findChild<QWidget*>("FindBar");
    auto* box = v.findChild<QLineEdit*>("EditFind");
    auto* notFound = v.findChild<QLabel*>("lblNotFound");
    EXPECT_FALSE(bar->isVisible());

    // Ctrl+F is sent to the browser, not the box. It must both show the bar and move focus into
    // the edit.
    QTest::keyClick(v.browser(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Typing searches as the text grows, so after the last letter the first "evening" is selected.
    QTest::keyClicks(box, "evening");
    const int first = v.browser()->textCursor().selectionStart();
    EXPECT_EQ(v.browser()->textCursor().selectedText(), "evening");
    QTest::keyClick(box, Qt::Key_Return);  // the next one
    const int second = v.browser()->textCursor().selectionStart();
    EXPECT_GT(second, first);
    // The page holds exactly two "evening"s, so Return from the second wraps round to the first.
    QTest::keyClick(box, Qt::Key_Return);  // round the end, back to the first
    EXPECT_EQ(v.browser()->textCursor().selectionStart(), first);
    // Shift+Return from the first searches backwards and wraps to the last, which is the second
    // one.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);  // backwards, round the start
    EXPECT_EQ(v.browser()->textCursor().selectionStart(), second);
    EXPECT_FALSE(notFound->isVisible());

    box->clear();
    QTest::keyClicks(box, "bingo night");
    // A phrase with no match shows the not-found label.
    EXPECT_TRUE(notFound->isVisible());

    QTest::keyClick(box, Qt::Key_Escape);  // closes the bar, not the window
    // Escape is taken by the find bar. The bar hides while the window stays shown.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(v.isVisible());
}

// Every in-page link in both shipped help files must have a matching name="..." somewhere in the
// same file. Each file must also contain the workflow link.
TEST_F(Help, ShippedHelpFilesHaveEveryAnchorTheyLinkTo) {
    for (const char* name : {"Dudav.uvi", "Quilvane.chm"}) {
        QFile f(QString(QV_SOURCE_DIR) + "/resources/beside/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString html = QString::fromUtf8(f.readAll());
        // Capture group 1 is the fragment without the '#' and stops at the closing quote. For
        // href="#backups" it captures backups.
        for (const auto& m : QRegularExpression("href=\"#([^\"]+)\"").globalMatch(html)) {
            EXPECT_TRUE(html.contains("name=\"" + m.captured(1) + "\"")) << name << " #" << m.captured(1).toStdString();
        }
        EXPECT_TRUE(html.contains(HelpViewer::kWorkflowLink)) << name;
    }
}

// The English pages serve two editions: the UK edition sees the pictures of its own windows, the US
// edition its own, whichever folder a page names; the text area is named by the page it shows.
TEST_F(Help, EachEnglishEditionSeesItsOwnPictures) {
    fs::create_directories(folder / "guide/en");
    // The US picture is 10 pixels square and the UK one 20. The width of whatever image loads
    // therefore shows which folder was really read.
    for (const auto& [edition, side] : {std::pair{"us", 10}, std::pair{"uk", 20}}) {
        fs::create_directories(folder / "pictures" / edition);
        QImage picture(side, side, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / "pictures" / edition / "w.png").string())));
    }
    // The page sits two levels down in guide/en and names both edition folders through ../../.
    write("guide/en/page.html",
          "<html><head><title>The page</title></head><body><img src=\"../../pictures/us/w.png\">"
          "<img src=\"../../pictures/uk/w.png\"></body></html>");
    // For each edition, both image sources must load that edition's own picture. Under UK,
    // "../../pictures/us/w.png" must come back 20 wide.
    for (const auto& [id, side] : {std::pair{EditionId::UK, 20}, std::pair{EditionId::US, 10}}) {
        setEdition(editionFor(id));
        HelpViewer viewer(page("guide/en/page.html"));
        // The browser's accessible name comes from the page's title element.
        EXPECT_EQ(viewer.browser()->accessibleName(), "The page");
        for (const char* src : {"../../pictures/us/w.png", "../../pictures/uk/w.png"}) {
            // loadResource may return either a QImage or raw file bytes, so both forms are turned
            // into an image before the width is read.
            const QVariant data = viewer.browser()->loadResource(QTextDocument::ImageResource, QUrl(src));
            const QImage shown = data.canConvert<QImage>() && data.typeId() == QMetaType::QImage
                                     ? data.value<QImage>()
                                     : QImage::fromData(data.toByteArray());
            EXPECT_EQ(shown.width(), side) << src;
        }
    }
    // setEdition's choice lasts beyond this viewer, so the edition is left at US for the tests
    // that follow.
    setEdition(editionFor(EditionId::US));
}
