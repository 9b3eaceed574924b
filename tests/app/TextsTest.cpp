#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Texts.h"
#include "support/Doubles.h"

using namespace qv;

namespace {

// Switches the edition for one test and restores the start-up configuration afterwards.
class TextsTest : public ::testing::Test {
protected:
    void use(EditionId id) { setEdition(editionFor(id)); }
    void SetUp() override { setTextMessages(&messages); }
    void TearDown() override {
        setTextMessages(nullptr);
        setEdition(editionFor(EditionId::US));
    }
    test::RecordingMessages messages;
};

}  // namespace

TEST_F(TextsTest, InformationCaptionPerLanguage) {
    use(EditionId::US);
    EXPECT_EQ(Lgn(302), "Information");
    use(EditionId::French);
    EXPECT_EQ(Lgn(302), "Remarque");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TextsTest, OutOfRangeNumbers) {
    use(EditionId::French);
    EXPECT_EQ(Lgn(650), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, test::RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, "erreur: code exclus de la fontion");
    Lgn(636);  // the last French number is in range
    Lgn(0);
    EXPECT_EQ(messages.shown.size(), 1u);

    messages.clear();
    use(EditionId::UK);
    EXPECT_EQ(Lgn(650), "");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Lgn(701), "");
    EXPECT_EQ(Lgn(-1), "");
    EXPECT_EQ(messages.shown.size(), 2u);

    setTextMessages(nullptr);  // no message set: nothing to report to, and no crash
    EXPECT_EQ(Lgn(9999), "");
}

TEST_F(TextsTest, ApplicationTitle) {
    for (EditionId id : {EditionId::US, EditionId::UK}) {
        use(id);
        EXPECT_EQ(Lgn(0), "Reror odez - Ireza zarez");
        EXPECT_EQ(Lgn(300), "Reror odez - Ireza zarez");
    }
    use(EditionId::French);
    EXPECT_EQ(Lgn(0), "Quilvane");
    EXPECT_EQ(Lgn(300), "Quilvane");
}

TEST_F(TextsTest, EnglishTextsComposedFromEditionWords) {
    use(EditionId::US);
    EXPECT_EQ(Lgn(23), "Create - Print Cards");
    EXPECT_EQ(Lgn(1), "Bingo Game");
    EXPECT_EQ(Lgn(12), "Remove cards before a session");
    EXPECT_EQ(Lgn(432), "Help file : Dudav.uvi");
    EXPECT_EQ(
        Lgn(307),
        "Click on >> \"Create a game [automatic]\" or \"Manual Creation\" , then choose \"Create - Print Cards\" ...");

    use(EditionId::UK);
    EXPECT_EQ(Lgn(23), "Create - Print Tickets");
    EXPECT_EQ(Lgn(12), "Remove tickets before a session");
    EXPECT_EQ(Lgn(14), "Ticket List");

    use(EditionId::French);
    EXPECT_EQ(Lgn(23), "Créer - Imprimer des cartons");
}

TEST_F(TextsTest, LineBreaksAreCrLf) {
    use(EditionId::US);
    EXPECT_EQ(Lgn(25), "You ever had cards...\r\n... To Create computerized games and cards --->>");
    use(EditionId::French);
    EXPECT_EQ(Lgn(25), "Vous disposez déjà de cartons de jeu...\r\n...pour créer et complèter un jeu   ----------->>");
}

// Every number the windows are known to use, per language. A missing entry shows a blank caption.
TEST_F(TextsTest, EveryUsedNumberHasAText) {
    const std::vector<int> both = {
        0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  20,
        21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  300, 301, 302, 303, 304, 305, 306,
        307, 308, 309, 310, 311, 312, 313, 319, 329, 431, 432, 433, 434, 435, 436, 437, 488, 579,
    };
    const std::vector<int> frenchOnly = {34, 35, 36};
    const std::vector<int> englishOnly = {};

    for (EditionId id : {EditionId::US, EditionId::UK, EditionId::French}) {
        use(id);
        const bool fr = id == EditionId::French;
        for (int n : both) EXPECT_FALSE(Lgn(n).empty()) << "text " << n << (fr ? " French" : " English");
        for (int n : fr ? frenchOnly : englishOnly) EXPECT_FALSE(Lgn(n).empty()) << "text " << n;
    }
    EXPECT_TRUE(messages.shown.empty());
}
