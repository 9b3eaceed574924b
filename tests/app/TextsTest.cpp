/*
 * Tests Lgn, which looks a text up by number in kTextTable, a table holding one entry per number
 * with a French and an English column. English wording is composed from the current edition's
 * words, so US shows "Cards" where UK shows "Tickets", and placeholders in braces are filled in on
 * lookup. The column normally follows the edition, but a second argument can force one. Numbers
 * outside a column's range give an empty string and a plain message through the sink set with
 * setTextMessages. Both the edition and the sink are global, so the fixture sets and resets them
 * around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Texts.h"
#include "app/TextsTable.h"
#include "support/Doubles.h"

using namespace qv;

namespace {

// Switches the edition for one test and restores the start-up configuration afterwards.
class TextsTest : public ::testing::Test {
protected:
    // Switches the global edition used by every later Lgn call.
    void use(EditionId id) { setEdition(editionFor(id)); }
    // Out-of-range reports go to this recorder, so tests can count them.
    void SetUp() override { setTextMessages(&messages); }
    void TearDown() override {
        // The pointer is cleared before the fixture and its recorder are destroyed, so no later
        // lookup reports to a dead object.
        setTextMessages(nullptr);
        setEdition(editionFor(EditionId::US));
    }
    // Records every message Lgn reports during one test; empty means no number fell outside its
    // column.
    test::RecordingMessages messages;
};

}  // namespace

TEST_F(TextsTest, InformationCaptionPerLanguage) {
    use(EditionId::US);
    EXPECT_EQ(Lgn(302), "Information");
    use(EditionId::French);
    EXPECT_EQ(Lgn(302), "Remarque");
    // The second argument picks the column whatever the edition: false gives English, true gives
    // French.
    EXPECT_EQ(Lgn(302, false), "Information");  // a chosen column, whatever the edition
    use(EditionId::UK);
    EXPECT_EQ(Lgn(302, true), "Remarque");
    // A forced English column is still composed with the current edition's words: UK gives
    // "Tickets".
    EXPECT_EQ(Lgn(23, false), "Create - Print Tickets");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TextsTest, OutOfRangeNumbers) {
    use(EditionId::French);
    // French numbers end at kLastFrenchText; one past it gives an empty string and a single plain
    // message.
    EXPECT_EQ(Lgn(kLastFrenchText + 1), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().kind, test::RecordingMessages::Kind::Plain);
    EXPECT_EQ(messages.last().text, "erreur: code exclus de la fontion");
    // Both ends of the French range are valid, so the message count stays at one.
    Lgn(kLastFrenchText);  // the last French number is in range
    Lgn(0);
    EXPECT_EQ(messages.shown.size(), 1u);

    messages.clear();
    use(EditionId::UK);
    // Number 19 lies inside the English range but has no wording, so it reads blank without a
    // report.
    EXPECT_EQ(Lgn(19), "");  // a number without wording inside the column is blank, not an error
    EXPECT_TRUE(messages.shown.empty());
    Lgn(kLastEnglishText);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Lgn(kLastEnglishText + 1), "");
    // Numbers above kLastEnglishText and below zero each report once, making two.
    EXPECT_EQ(Lgn(-1), "");
    EXPECT_EQ(messages.shown.size(), 2u);

    // With no sink set, an out-of-range number still just returns an empty string.
    setTextMessages(nullptr);  // no message set: nothing to report to, and no crash
    EXPECT_EQ(Lgn(9999), "");
}

// Numbers 0 and 300 carry the same title, which differs between the English editions and French.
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
    // Worked composition: under US, 23 ends in "Cards"; under UK the same entry gives "Tickets"
    // further down.
    EXPECT_EQ(Lgn(23), "Create - Print Cards");
    EXPECT_EQ(Lgn(1), "Bingo Game");
    EXPECT_EQ(Lgn(12), "Remove cards before a session");
    EXPECT_EQ(Lgn(432), "Help file : Dudav.uvi");
    EXPECT_EQ(
        Lgn(307),
        "Click on >> \"Create a game [automatic]\" or \"Manual Creation\" , then choose \"Create - Print Cards\" ...");

    EXPECT_EQ(Lgn(155), "Bingo - Cards preview");
    EXPECT_EQ(Lgn(400), " Selected card(s).");
    EXPECT_EQ(Lgn(453), "Please, ensure you have create a game with some available cards.");
    EXPECT_EQ(Lgn(378), "Unable to retrieve  cards information from the data folder you selected");

    use(EditionId::UK);
    EXPECT_EQ(Lgn(23), "Create - Print Tickets");
    EXPECT_EQ(Lgn(155), "Bingo - Tickets preview");
    EXPECT_EQ(Lgn(400), " Selected ticket(s).");
    EXPECT_EQ(Lgn(89), "INCLUDED TICKETS");
    // 200 gives the same wording under both English editions, whereas 12 and 14 change with the
    // edition's word.
    EXPECT_EQ(Lgn(200), "Bingo Game");
    EXPECT_EQ(Lgn(635), "Are you sure you want to exclude these tickets ?");
    EXPECT_EQ(Lgn(12), "Remove tickets before a session");
    EXPECT_EQ(Lgn(14), "Ticket List");

    use(EditionId::French);
    EXPECT_EQ(Lgn(23), "Créer - Imprimer des cartons");
}

// Line breaks inside texts are CRLF in both columns.
TEST_F(TextsTest, LineBreaksAreCrLf) {
    use(EditionId::US);
    EXPECT_EQ(Lgn(25), "You ever had cards...\r\n... To Create computerized games and cards --->>");
    use(EditionId::French);
    EXPECT_EQ(Lgn(25), "Vous disposez déjà de cartons de jeu...\r\n...pour créer et complèter un jeu   ----------->>");
    const std::string help = Lgn(317);
    // rfind from position 0 only matches at the start, so this checks the help text's first line.
    EXPECT_EQ(help.rfind("Exemples pour la sélection d'une série : \r\n", 0), 0u);
    EXPECT_NE(help.find("\r\nRemarque : Les saisies invalides ne sont simplement pas traitées."), std::string::npos);
    // Searching from two characters before the end finds any '\r' among the last two characters,
    // so the text must not end in a line break.
    EXPECT_EQ(help.find('\r', help.size() - 2), std::string::npos);  // no line end after the last line
}

// Every number the windows are known to use, per language. A missing entry shows a blank caption.
TEST_F(TextsTest, EveryUsedNumberHasAText) {
    // Numbers that must have wording in every edition; an empty result here would show a blank
    // caption.
    const std::vector<int> both = {
        0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,   16,   17,
        18,   20,   21,   22,   23,   24,   25,   26,   27,   28,   29,   30,   31,   32,   33,   49,   55,   56,
        57,   58,   59,   60,   61,   62,   63,   64,   65,   66,   67,   68,   69,   70,   71,   72,   73,   74,
        75,   76,   77,   78,   79,   80,   81,   82,   83,   84,   85,   86,   87,   88,   89,   90,   91,   92,
        93,   94,   95,   96,   97,   98,   99,   100,  101,  102,  103,  104,  105,  106,  107,  108,  109,  110,
        111,  112,  113,  114,  115,  116,  117,  118,  119,  120,  121,  122,  149,  150,  153,  154,  155,  156,
        157,  158,  159,  160,  161,  162,  163,  164,  189,  190,  191,  192,  193,  194,  195,  196,  197,  198,
        200,  201,  202,  203,  204,  205,  206,  207,  208,  209,  210,  211,  212,  213,  214,  215,  216,  217,
        218,  219,  220,  221,  222,  223,  224,  225,  226,  227,  231,  232,  233,  234,  235,  236,  237,  238,
        239,  240,  241,  242,  243,  244,  245,  246,  247,  248,  249,  250,  251,  252,  253,  254,  255,  256,
        257,  258,  261,  262,  263,  264,  265,  266,  267,  268,  269,  270,  271,  272,  273,  274,  275,  276,
        277,  278,  279,  280,  281,  300,  301,  302,  303,  304,  305,  306,  307,  308,  309,  310,  311,  312,
        313,  314,  316,  317,  319,  320,  322,  323,  324,  327,  328,  329,  330,  331,  332,  333,  334,  335,
        336,  337,  338,  340,  341,  342,  343,  344,  345,  346,  347,  348,  349,  350,  351,  352,  353,  354,
        356,  357,  358,  359,  360,  361,  362,  363,  364,  365,  366,  367,  368,  369,  370,  372,  373,  374,
        375,  376,  377,  378,  379,  380,  382,  383,  384,  385,  386,  387,  388,  390,  391,  392,  393,  394,
        397,  398,  399,  400,  401,  402,  403,  405,  406,  407,  408,  409,  410,  411,  412,  414,  417,  431,
        432,  433,  434,  435,  436,  437,  438,  440,  441,  448,  451,  452,  453,  454,  455,  456,  459,  460,
        461,  462,  464,  465,  470,  471,  472,  473,  474,  475,  476,  477,  478,  479,  488,  490,  491,  492,
        493,  500,  501,  502,  503,  504,  505,  508,  509,  510,  511,  512,  517,  518,  519,  520,  521,  522,
        523,  524,  525,  526,  527,  528,  529,  530,  531,  532,  533,  534,  535,  536,  537,  538,  539,  540,
        541,  542,  543,  544,  545,  546,  549,  555,  556,  557,  558,  559,  561,  562,  563,  564,  565,  566,
        567,  568,  570,  571,  572,  573,  574,  575,  579,  580,  581,  582,  583,  584,  585,  586,  635,  636,
        637,  638,  639,  640,  641,  642,  643,  644,  645,  646,  647,  648,  649,  650,  651,  652,  653,  654,
        655,  656,  657,  658,  659,  660,  661,  662,  663,  664,  665,  666,  667,  668,  669,  670,  671,  672,
        673,  674,  675,  676,  677,  678,  679,  680,  681,  682,  683,  684,  685,  686,  687,  688,  689,  690,
        691,  692,  693,  694,  695,  696,  697,  698,  699,  700,  701,  702,  703,  704,  705,  706,  707,  708,
        709,  710,  711,  712,  713,  714,  715,  716,  717,  718,  719,  720,  721,  722,  723,  724,  725,  726,
        727,  728,  729,  730,  750,  751,  752,  753,  754,  755,  756,  757,  758,  759,  760,  761,  762,  763,
        764,  765,  766,  767,  768,  775,  776,  800,  801,  802,  803,  804,  805,  825,  850,  851,  852,  853,
        854,  855,  856,  860,  861,  862,  863,  864,  865,  870,  871,  872,  873,  874,  875,  876,  877,  878,
        879,  880,  881,  882,  883,  884,  885,  886,  887,  888,  889,  890,  891,  892,  893,  894,  895,  896,
        897,  898,  899,  960,  961,  962,  963,  964,  965,  966,  967,  968,  969,  970,  971,  972,  973,  974,
        975,  976,  977,  978,  979,  980,  981,  982,  983,  984,  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
        1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025,
        1026, 1027, 1028, 1029, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1170, 1171, 1172, 1173,
        1174, 1175, 1176, 1177, 1178, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212,
        1213, 1214, 1215};
    // Numbers checked only under the French edition.
    const std::vector<int> frenchOnly = {34,  35,  36,  43,  151, 152, 315, 321, 325, 326, 389,
                                         404, 415, 416, 442, 443, 445, 447, 449, 631, 633, 634};
    // No number is checked only under the English editions.
    const std::vector<int> englishOnly = {};

    for (EditionId id : {EditionId::US, EditionId::UK, EditionId::French}) {
        use(id);
        const bool fr = id == EditionId::French;
        for (int n : both) EXPECT_FALSE(Lgn(n).empty()) << "text " << n << (fr ? " French" : " English");
        // The list chosen depends on the edition, so French-only numbers are never checked in
        // English.
        for (int n : fr ? frenchOnly : englishOnly) EXPECT_FALSE(Lgn(n).empty()) << "text " << n;
    }
    // No message means every listed number lay inside its column's range.
    EXPECT_TRUE(messages.shown.empty());
}

// The holder's names carry the same captions in every window: the distribution window (249, 250), its
// players list (409, 410), the direct sale (249, 250) and the strips window (611, 612). The English
// column once had the surname box called "Firstname" and the first-name box "Lastname".
TEST_F(TextsTest, HolderNameCaptionsAgreeInEveryWindow) {
    for (EditionId id : {EditionId::US, EditionId::UK}) {
        use(id);
        // In the English editions each window's surname box reads "Surname" and each first-name
        // box "First name".
        for (int n : {249, 409, 611}) EXPECT_EQ(Lgn(n), "Surname") << "text " << n;
        for (int n : {250, 410, 612}) EXPECT_EQ(Lgn(n), "First name") << "text " << n;
        // The message for an empty surname box must not mention a first name.
        EXPECT_EQ(Lgn(391).find("first name"), std::string::npos);  // the message of an empty surname box
    }
    use(EditionId::French);
    for (int n : {249, 409, 611}) EXPECT_EQ(Lgn(n), "Nom") << "text " << n;
    // The first name, and the players base button beside the list, with their accents.
    for (int n : {250, 410, 612}) EXPECT_EQ(Lgn(n), "Prénom") << "text " << n;
    // The players-base button caption keeps its accent too.
    EXPECT_EQ(Lgn(274), "Créer-Sélection base");
}

// The table itself: one entry per number, inside the columns, and no unknown placeholder left after
// composition (a misspelt edition word would show up as "{...}" on screen).
TEST_F(TextsTest, TableIsWellFormed) {
    // One flag per possible number, from 0 to kLastEnglishText, to catch a number listed twice.
    std::vector<bool> seen(kLastEnglishText + 1, false);
    for (std::size_t i = 0; i < kTextTableSize; ++i) {
        const TextEntry& e = kTextTable[i];
        ASSERT_GE(e.n, 0);
        ASSERT_LE(e.n, kLastEnglishText);
        EXPECT_FALSE(seen[static_cast<std::size_t>(e.n)]) << "text " << e.n << " listed twice";
        seen[static_cast<std::size_t>(e.n)] = true;
        // French wording may be null or empty; only non-empty French wording must lie inside the
        // French range.
        if (e.fr && *e.fr) {
            EXPECT_LE(e.n, kLastFrenchText) << "text " << e.n;
        }
    }
    // Placeholders are filled under each English edition, so any '{' left means a word the
    // composition did not know.
    for (EditionId id : {EditionId::US, EditionId::UK}) {
        use(id);
        for (std::size_t i = 0; i < kTextTableSize; ++i)
            EXPECT_EQ(Lgn(kTextTable[i].n).find('{'), std::string::npos) << "text " << kTextTable[i].n;
    }
}
