// Writes the seed corpora of the file readers under the folder given: one folder per target, each
// holding small, valid files made by the program's own writers (no binary files are committed).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "data/CardRecord.h"
#include "data/PlayersFile.h"
#include "draw/DrawEngine.h"
#include "draw/PatternStore.h"
#include "draw/Results.h"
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
    for (const char* name : {"game_file", "players_file", "pattern_store", "results_file"})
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
    qv::draw::WriteToTable(store, "Corners", "BWWWBWWWWWWWWWWWWWWWBWWWB");
    qv::draw::WriteToTable(store, "Line", "BBBBBWWWWWWWWWWWWWWWWWWWW");
    qv::draw::UpdateTable(store, 0);

    // A results file of a short session on the 90-ball game above, then that game file.
    std::vector<std::string> cards;
    for (long long n = 1; n <= 4; ++n) cards.push_back(qv::test::cardText90(n));
    qv::draw::DrawEngine engine(qv::draw::BallKind::Ninety, cards, {});
    for (int n = 1; n <= 90; n += 2) engine.PickNumber(n);
    std::string text;
    for (const auto& line : qv::draw::resultLines(engine)) text += line + "\r\n";
    writeAll(root / "results_file" / "session90", providerString(text) + readAll(game90));
    return 0;
}
