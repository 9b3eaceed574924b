/*
 * Supports reprinting issued cards: loadIssuedCards reads the game file once into IssuedCard
 * values, groupsOf and cardsOfGroup narrow them to card numbers, readPrintLines turns those
 * numbers back into print lines in a second pass, and layOutCards hands the lines to the layout
 * singleCardLayout picks. drawSingleCard separately records one card as a document of its own.
 */
#include "print/Reprint.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "app/Helpers.h"
#include "data/CardRecord.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "print/DocScope.h"
#include "print/LayoutEnv.h"
#include "print/Layouts75.h"
#include "print/Layouts90.h"

namespace qv::print {

namespace {

bool isAutomaticHeader(const CardRecord& r) {
    return r.CardText.rfind("00000", 0) == 0;
}

std::vector<std::string> sortedUnique(std::vector<std::string> v) {
    // std::unique compares with ==, so it drops repeats only when gameNameLess sorts equal names
    // next to each other.
    std::sort(v.begin(), v.end(), gameNameLess);
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

std::vector<IssuedCard> loadIssuedCards(const std::string& path, const FileOpener& opener) {
    std::vector<IssuedCard> out;
    GameFile game = GameFile::openForReading(path, opener);
    game.scan([&](std::int64_t, const CardRecord& r) {
        if ((r.State == kStateIssued || r.State == kStateInPlay) && !isAutomaticHeader(r))
            out.push_back({r.cardNumber(), r.CardText, r.State, r.DateText, r.Surname});
        return true;
    });
    game.close();
    return out;
}

std::vector<std::string> groupsOf(const std::vector<IssuedCard>& cards, GroupBy by) {
    std::vector<std::string> v;
    for (const IssuedCard& c : cards) {
        if (by == GroupBy::IssueDate)
            v.push_back(c.date);
        else if (c.state == kStateInPlay && !c.surname.empty())
            v.push_back(c.surname);
    }
    return sortedUnique(std::move(v));
}

std::vector<std::string> cardsOfGroup(const std::vector<IssuedCard>& cards, GroupBy by, const std::string& group) {
    std::vector<std::string> v;
    for (const IssuedCard& c : cards)
        if ((by == GroupBy::IssueDate ? c.date : c.surname) == group) v.push_back(c.number);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::vector<CardPrintLine> readPrintLines(const std::string& path, const std::vector<std::string>& numbers,
                                          const FileOpener& opener) {
    // One slot per requested number keeps the caller's order; a number that is not a whole number
    // of at least 1 is never looked up and its slot stays empty.
    std::vector<std::optional<CardPrintLine>> slots(numbers.size());
    std::unordered_map<long long, std::vector<std::size_t>> where;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (const auto n = StrToIntOpt(numbers[i]); n && *n >= 1) where[*n].push_back(i);
    GameFile game = GameFile::openForReading(path, opener);
    game.scan([&](std::int64_t n, const CardRecord& r) {
        const auto it = where.find(n);
        if (it != where.end())
            if (auto line = cardPrintLine(r, n))
                for (std::size_t i : it->second) slots[i] = *line;
        return true;
    });
    game.close();
    std::vector<CardPrintLine> out;
    out.reserve(numbers.size());
    for (auto& s : slots)
        if (s) out.push_back(std::move(*s));
    return out;
}

void drawSingleCard(PreviewSurface& s, const std::string& cardText, bool is75) {
    s.beginDoc();
    DocScope doc(s);
    s.setPen(Pen{kBlack, cardPenWidth()});
    s.setBrush(Brush{kWhite, true});
    CardPrintLine line;
    line.cardText = cardText;
    const auto cells = line.cells();
    // A cell past the end of the card text reads as "00", so it is drawn as a blank.
    const auto cell = [&](std::size_t k) { return k < cells.size() ? cells[k] : std::string("00"); };
    if (!is75) {
        s.setFont(Font{FontFace::Arial, 18, false, kBlack});
        const int rowTop[3] = {500, 2300, 4100};
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 3; ++r) {
                // Column-major as in the card text: column c, row r is cell 3(c−1)+r−1, so column
                // 2, row 1 is cell 3.
                const std::string v = cell(static_cast<std::size_t>(3 * (c - 1) + r - 1));
                // Cells are 900 x 1000 on a 1100 pitch across, with rows 1800 apart: column 9
                // spans x 9300 to 10200.
                const int x1 = 500 + 1100 * (c - 1), y1 = rowTop[r - 1];
                if (v == "00") {
                    // A blank cell gets a grey filled box and no text; the white clear brush is
                    // restored at once for the following cells.
                    s.setBrush(Brush{kBlankGrey, false});
                    s.rectangle(x1, y1, x1 + 900, y1 + 1000);
                    s.setBrush(Brush{kWhite, true});
                } else {
                    s.rectangle(x1, y1, x1 + 900, y1 + 1000);
                    s.textRect(x1, y1, x1 + 900, y1 + 1000, v);
                }
            }
        return;
    }
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            const std::string v = cell(static_cast<std::size_t>(5 * (c - 1) + r - 1));
            // The 5 x 5 grid starts 2500 in with 1200 x 900 cells: column 3, row 3 spans 4900–6100
            // across and 2300–3200 down, the area where "FREE" and the number are drawn below.
            const int x1 = 2500 + 1200 * (c - 1), y1 = 500 + 900 * (r - 1);
            s.rectangle(x1, y1, x1 + 1200, y1 + 900);
            if (v == "ZZ") continue;
            // After the first cell this records nothing, since setFont skips an unchanged font
            // once the page has commands.
            s.setFont(Font{FontFace::Arial, 14, false, kBlack});
            s.textRect(x1, y1, x1 + 1200, y1 + 900, v);
        }
    s.setFont(Font{FontFace::Arial, 7, false, kBlack});
    s.textRect(5000, 2450, 6000, 2750, "FREE");
    s.setFont(Font{FontFace::Arial, 8, false, kBlack});
    s.textRect(5000, 2500, 6050, 3500, line.number());
}

CardLayout singleCardLayout(bool is75, bool removeTextArea) {
    if (!is75) return CardLayout::Single90;
    return removeTextArea ? CardLayout::NoTextArea75 : CardLayout::TextArea75;
}

void layOutCards(PreviewSurface& surface, const LayoutEnv& env, CardLayout layout,
                 const std::vector<CardPrintLine>& lines) {
    switch (layout) {
        case CardLayout::Single90:
            FormCreate(surface, env, lines);
            break;
        case CardLayout::Strips90:
            FormCreateAA(surface, env, lines);
            break;
        case CardLayout::TextArea75:
            FormCreateBB(surface, env, lines);
            break;
        case CardLayout::NoTextArea75:
            FormCreateGG(surface, env, lines);
            break;
    }
}

}  // namespace qv::print
