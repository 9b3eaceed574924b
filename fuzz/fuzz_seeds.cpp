// Writes the seed corpora of the file readers under the folder given: one folder per target, each
// holding small, valid files made by the program's own writers (no binary files are committed).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "data/CardRecord.h"
#include "data/PlayersFile.h"
#include "data/SalesLedger.h"
#include "draw/DrawEngine.h"
#include "draw/PatternStore.h"
#include "draw/ProgrammeFile.h"
#include "draw/Results.h"
#include "draw/SessionJournal.h"
#include "support/GameBuilder.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text as FuzzedDataProvider::ConsumeRandomLengthString gives it back, then its end.
std::string providerString(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\\') out += '\\';
    }
    return out + "\\ ";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <corpus folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* name :
         {"game_file", "players_file", "pattern_store", "results_file", "out_of_play", "preparation", "pattern_editor",
          "game_lists", "session_journal", "language_file", "programme_file", "follower_request", "sales_ledger"})
        fs::create_directories(root / name);

    const std::string game90 = (root / "game_file" / "auto90.dat").string();
    qv::test::GameSpec automatic90;
    automatic90.states = {"D", "E", "J", "E"};
    qv::test::writeGame(game90, automatic90);
    qv::test::GameSpec manual75;
    manual75.states = {"E", "B", "J"};
    manual75.is75 = manual75.manual = true;
    qv::test::writeGame((root / "game_file" / "manual75.dat").string(), manual75);

    const std::string base = qv::createPlayerBase((root / "players_file").string(), "club");
    const std::string basePath = (root / "players_file" / base).string();
    qv::HolderDetails h;
    h.Surname = "Martin";
    h.FirstName = "Léa";
    h.Town = "Nantes";
    qv::appendPlayer(basePath, h);
    qv::appendPlayer(basePath, h);
    qv::deletePlayer(basePath, 0);

    const std::string store = (root / "pattern_store" / "LstPtrn.dat").string();
    qv::draw::CreaBaseMasque(store);
    qv::draw::WriteToTable(store, "Corners", "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B");
    qv::draw::WriteToTable(store, "Line", "B,B,B,B,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W");
    qv::draw::UpdateTable(store, 0);

    // A results file of a short session on the 90-ball game above, then that game file.
    std::vector<std::string> cards;
    for (long long n = 1; n <= 4; ++n) cards.push_back(qv::test::cardText90(n));
    qv::draw::DrawEngine engine(qv::draw::BallKind::Ninety, cards, {});
    for (int n = 1; n <= 90; n += 2) engine.PickNumber(n);
    std::string text;
    for (const auto& line : qv::draw::resultLines(engine)) text += line + "\r\n";
    writeAll(root / "results_file" / "session90", providerString(text) + readAll(game90));

    // The game files again under the targets that read a game after some options and texts.
    const std::string manual75Bytes = readAll(root / "game_file" / "manual75.dat");
    for (const auto& [name, bytes] :
         {std::pair{"auto90.dat", readAll(game90)}, std::pair{"manual75.dat", manual75Bytes}}) {
        writeAll(root / "out_of_play" / name, bytes);
        writeAll(root / "game_lists" / name, providerString("\x03\x07\x05\x0f") + providerString("Martin") + bytes);
        // Options, range boxes "00001".."00004", series "2", the pattern store, the game.
        writeAll(root / "preparation" / name, providerString("\x07\x01\x01\x01") + providerString("00001") +
                                                  providerString("00004") + providerString("2") +
                                                  providerString(readAll(store)) + bytes);
    }
    writeAll(root / "pattern_editor" / "add", providerString("\x01\x01") + providerString("Cross") +
                                                  providerString("W,W,B,W,W,W,W,B,W,W,B,B,B,B,B,W,W,B,W,W,W,W,B,W,W") +
                                                  readAll(store));

    // A journal of the cards the journal target plays, for each ball kind.
    for (auto kind : {qv::draw::BallKind::Ninety, qv::draw::BallKind::SeventyFive}) {
        const bool ninety = kind == qv::draw::BallKind::Ninety;
        const fs::path journal = root / "session_journal" / (ninety ? "journal90" : "journal75");
        auto writer = qv::draw::JournalWriter::create(
            journal.string(),
            {kind, "Game.dat", "12/12/2026 20:41:13", qv::fuzz::journalCards(), std::nullopt,
             ninety ? std::nullopt
                    : std::optional<qv::draw::Pattern>({"X", "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B"})});
        for (int n : {5, 12, 34, 61, 70}) writer->accepted(n);
        writer->withdrawn(70);
    }

    // A programme of each kind of game, with texts that need their escapes.
    using qv::draw::PrizeStage;
    writeAll(root / "programme_file" / "loto.programme",
             qv::draw::programmeText(
                 {{{"Première partie", {{PrizeStage::Line, "Quine : un jambon"}, {PrizeStage::FullCard, ""}}},
                   {"", {{PrizeStage::TwoLines, "100 % bio;\r\ndeux lignes"}}}}}));
    writeAll(root / "programme_file" / "bingo.programme",
             qv::draw::programmeText({{{"Early bird", {{PrizeStage::PatternA, "$50"}, {PrizeStage::CoverAll, "$500"}}},
                                       {"Jackpot", {{PrizeStage::PatternB, ""}}}}}));

    // A sales ledger with every kind of entry, texts that need their escapes and a torn last line.
    {
        const fs::path ledger = root / "sales_ledger" / "Loto.sales";
        qv::LedgerWriter writer(ledger.string());
        qv::LedgerEntry tariff;
        tariff.kind = qv::LedgerEntry::Kind::Tariff;
        tariff.tariff = {{1, false, 300}, {6, false, 1500}, {1, true, 2500}};
        writer.append(tariff);
        qv::LedgerEntry sale;
        sale.sale = 1;
        sale.time = "13/12/2026 20:15";
        sale.desk = "Entrée 1";
        sale.amount = 1800;
        sale.proposed = 1800;
        sale.cards = {"00007", "00008"};
        sale.lines = {{{6, false, 1500}, 1}, {{1, false, 300}, 1}};
        sale.buyer = "Zoé 100 %";
        writer.append(sale);
        qv::LedgerEntry back = sale;
        back.kind = qv::LedgerEntry::Kind::Cancel;
        writer.append(back);
        std::ofstream(ledger, std::ios::binary | std::ios::app) << "S 2 t d cash 30";
    }

    // The language files shipped with the program.
    for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "resources" / "Lang"))
        fs::copy_file(entry.path(), root / "language_file" / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    writeAll(root / "language_file" / "escapes.lng",
             "\xEF\xBB\xBF; comment\r\n[DLG Type]\r\nDlgWarning = \" quoted ; text \" ; note\r\n"
             "DlgError=a\\tb\\x41\\101\\\r\n continued\r\n[Button%20Names]\r\nYes=@@Oui\r\nNo=a, b\r\n"
             "[general]\r\nHelp=@ByteArray(x)\r\n");
    // What phones send to the players' screens: the page, the live channel coming back, a card.
    writeAll(root / "follower_request" / "page",
             "GET / HTTP/1.1\r\nHost: 192.168.1.20:8080\r\nAccept: text/html\r\n\r\n");
    writeAll(root / "follower_request" / "pipelined",
             "GET /events HTTP/1.1\r\nLast-Event-ID: 4711-12\r\n\r\nGET /card?n=00225 HTTP/1.0\r\n"
             "Connection: keep-alive\r\n\r\nGET /state HTTP/1.1\n\n");
    writeAll(root / "follower_request" / "refused",
             "POST /state HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\nnext");
    return 0;
}
