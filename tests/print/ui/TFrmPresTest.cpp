/*
 * Tests TFrmPres, the presentation options dialog. It reads the settings PrCol, PrSz and PrBl into
 * a 17-entry colour combo, five size radio buttons and a pair of bold radio buttons. open() builds
 * the dialog and calls FormShow, which does the reading without writing anything back. Each later
 * choice writes its key into the backend at once. The edition is global state that decides
 * captions and colour names, so TearDown puts the US edition back after every test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/Edition.h"
#include "print/ui/TFrmPres.h"
#include "support/Doubles.h"

using namespace qv::print;

namespace {

struct PresFixture : ::testing::Test, public qv::test::ServiceDoubles {
    qv::Services services{messages, settings, shell, clock, random, sound, files, {}};

    void TearDown() override { qv::setEdition(qv::editionFor(qv::EditionId::US)); }

    // FormShow is called directly, so the settings are read without the window appearing. The
    // keyboard test calls show() itself afterwards.
    std::unique_ptr<TFrmPres> open() {
        auto form = std::make_unique<TFrmPres>(services);
        form->FormShow();
        return form;
    }
    // Buttons are found by objectName. Numbers 1 to 5 are the sizes, and 6 and 7 are the bold yes
    // and no buttons, as the tests below use them.
    static QRadioButton* radio(TFrmPres& f, int n) {
        return f.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n));
    }
    static QComboBox* colours(TFrmPres& f) { return f.findChild<QComboBox*>("ColorSmallCombo"); }
    // The checked size button's caption, or "" when none.
    static QString checkedSize(TFrmPres& f) {
        for (int n = 1; n <= 5; ++n)
            if (radio(f, n)->isChecked()) return radio(f, n)->text();
        return {};
    }
};

}  // namespace

TEST_F(PresFixture, WithNoSettingsShowsBlack26NotBoldAndStoresNothing) {
    qv::setEdition(qv::editionFor(qv::EditionId::French));
    auto form = open();
    // With nothing stored, the fallbacks are black, size 26 and bold off, and the backend stays
    // empty.
    EXPECT_EQ(colours(*form)->currentText(), "Noir");
    EXPECT_EQ(checkedSize(*form), "26");
    EXPECT_TRUE(radio(*form, 7)->isChecked());
    EXPECT_EQ(radio(*form, 7)->text(), "Non");
    EXPECT_TRUE(backend.values.empty());
}

TEST_F(PresFixture, ShowingReadsEachSettingWithItsFallback) {
    struct Case {
        std::map<std::string, std::string> stored;
        int colour;
        const char* size;
        int boldChecked;  // 6, 7, or 0 for neither
    };
    // Each row gives the stored values, the expected colour index, the expected size caption and
    // the checked bold button. "O" checks 6, "N" checks 7, and any other PrBl value checks
    // neither. Sizes that match no button, such as 27 or "2 6", fall back to 26. Colours outside 0
    // to 16 or unreadable fall back to index 1. A leading space or a plus sign with zeros is
    // accepted, but a trailing space is not.
    const Case cases[] = {
        {{{"PrCol", "8"}, {"PrSz", "30"}, {"PrBl", "O"}}, 8, "30", 6},
        {{{"PrCol", "0"}, {"PrSz", "22"}, {"PrBl", "N"}}, 0, "22", 7},
        {{{"PrCol", "abc"}, {"PrSz", "27"}, {"PrBl", "X"}}, 1, "26", 0},  // "X" leaves the buttons as made
        {{{"PrCol", "16"}, {"PrSz", "2 6"}}, 16, "26", 7},
        {{{"PrCol", "17"}}, 1, "26", 7},  // outside the table: black, as the layouts print it
        {{{"PrCol", "-1"}}, 1, "26", 7},
        {{{"PrCol", " 8"}}, 8, "26", 7},  // read as the card layouts read it
        {{{"PrCol", "+0000000003"}}, 3, "26", 7},
        {{{"PrCol", "8 "}}, 1, "26", 7},
    };
    for (const auto& c : cases) {
        backend.values = c.stored;
        auto form = open();
        // Streams the first stored value in key order to name the failing row; PrBl sorts before
        // PrCol.
        EXPECT_EQ(colours(*form)->currentIndex(), c.colour) << c.stored.begin()->second;
        EXPECT_EQ(checkedSize(*form), c.size);
        EXPECT_EQ(radio(*form, 6)->isChecked(), c.boldChecked == 6);
        EXPECT_EQ(radio(*form, 7)->isChecked(), c.boldChecked == 7);
        // Compares the whole map, so any key added or changed by showing fails the row.
        EXPECT_EQ(backend.values, c.stored);  // showing writes nothing
    }
}

TEST_F(PresFixture, EachChoiceIsWrittenAtOnce) {
    auto form = open();
    auto* combo = colours(*form);
    for (auto [index, stored] : {std::pair{8, "8"}, std::pair{14, "14"}, std::pair{0, "0"}}) {
        combo->setCurrentIndex(index);
        // In Qt, setCurrentIndex alone does not emit activated, so the test sends the signal a
        // user choice would.
        emit combo->activated(index);  // what a click or a key in the list sends
        EXPECT_EQ(backend.values["PrCol"], stored);
    }
    for (int n = 1; n <= 5; ++n) {
        radio(*form, n)->click();
        // Button n stores kSizes[n - 1] in decimal.
        EXPECT_EQ(backend.values["PrSz"], std::to_string(TFrmPres::kSizes[n - 1]));
    }
    radio(*form, 6)->click();
    EXPECT_EQ(backend.values["PrBl"], "O");
    radio(*form, 7)->click();
    EXPECT_EQ(backend.values["PrBl"], "N");
    form->close();
    // After every choice and closing, only the three keys exist.
    EXPECT_EQ(backend.values.size(), 3u);
}

TEST_F(PresFixture, OkClosesTheWindowFromTheKeyboard) {
    auto form = open();
    form->show();
    radio(*form, 6)->click();
    auto* ok = form->findChild<QPushButton*>("btnOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // Return pressed in the combo reaches the default button btnOK, which accepts and hides the
    // dialog. Only the earlier bold click was stored.
    QTest::keyClick(colours(*form), Qt::Key_Return);  // Enter anywhere in the window
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(backend.values, (std::map<std::string, std::string>{{"PrBl", "O"}}));
}

TEST_F(PresFixture, ColourNamesAndCaptionsFollowTheEdition) {
    qv::setEdition(qv::editionFor(qv::EditionId::French));
    auto fr = open();
    EXPECT_EQ(fr->windowTitle(), "Options de présentation");
    EXPECT_EQ(fr->findChild<QTabWidget*>()->tabText(0), "Présentation des cartes.");
    EXPECT_EQ(fr->findChild<QGroupBox*>("GroupBox1")->title(), "Couleur des cartes");
    EXPECT_EQ(radio(*fr, 6)->text(), "Oui");
    const char* french[] = {"Bleu Ciel", "Noir",  "Bleu",       "Gris Foncé", "Fuchsia",     "Gris",
                            "Vert",      "Lime",  "Gris clair", "Marron",     "Bleu Marine", "Vert Olive",
                            "Pourpre",   "Rouge", "Silver",     "Sarcelle",   "Jaune"};
    // The same 17 positions are read in both editions, with a name per edition for each index.
    ASSERT_EQ(colours(*fr)->count(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(colours(*fr)->itemText(i), QString::fromUtf8(french[i]));

    qv::setEdition(qv::editionFor(qv::EditionId::US));
    auto us = open();
    EXPECT_EQ(us->windowTitle(), "Presentation Options");
    EXPECT_EQ(us->findChild<QTabWidget*>()->tabText(0), "Cards Presentation");
    EXPECT_EQ(us->findChild<QGroupBox*>("GroupBox2")->title(), "Cards Text Size");
    EXPECT_EQ(us->findChild<QGroupBox*>("GroupBox3")->title(), "Numbers Font Style [Bold]");
    const char* english[] = {"Aqua",   "Black", "Blue",  "Gray",   "Fuchsia", "Gray",   "Green", "Lime",  "Silver",
                             "Maroon", "Navy",  "Olive", "Purple", "Red",     "Silver", "Teal",  "Yellow"};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(colours(*us)->itemText(i), english[i]);
    // The decoration role holds each entry's swatch colour, checked here for index 8 and index 0.
    EXPECT_EQ(colours(*us)->itemData(8, Qt::DecorationRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(colours(*us)->itemData(0, Qt::DecorationRole).value<QColor>(), QColor(0x00, 0xFF, 0xFF));
    // Each size button's caption is drawn at its own pixel size from kSizeFontPixels.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(radio(*us, n)->font().pixelSize(), TFrmPres::kSizeFontPixels[n - 1]);
}
