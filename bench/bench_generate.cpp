// Times the creation of one automatic game, as the creation window runs it (without the window).
//   bench_generate --edition fr|uk|us --max M --dir DIR [--name NAME]
// Creates DIR when needed and writes the game NAME.dat in it (default name "bench-<edition>-<M>",
// with " (2)", " (3)"... added when that game exists already). The last line printed is
// elapsed_ms=<milliseconds>.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/RandomSource.h"
#include "app/platform/QtServices.h"
#include "generate/AutoGame.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: bench_generate --edition fr|uk|us --max M --dir DIR [--name NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string editionText, dir, name;
    int maximum = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--edition")
            editionText = value;
        else if (key == "--max")
            maximum = static_cast<int>(qv::StrToIntOpt(value).value_or(-1));
        else if (key == "--dir")
            dir = value;
        else if (key == "--name")
            name = value;
        else
            return usage();
    }
    if (argc % 2 == 0) return usage();
    qv::EditionId id;
    if (!qv::parseEditionOption(editionText, id) || maximum < 1 || maximum > 99999 - 1200 || dir.empty())
        return usage();
    qv::setEdition(qv::editionFor(id));

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "cannot create folder %s\n", dir.c_str());
        return 1;
    }
    if (name.empty()) name = "bench-" + editionText + "-" + std::to_string(maximum);
    std::string fileName = qv::TraiteNomFic(qv::Trim(name)) + ".dat";
    for (int n = 2; std::filesystem::exists(std::filesystem::path(dir) / fileName); ++n)
        fileName = qv::TraiteNomFic(qv::Trim(name)) + " (" + std::to_string(n) + ").dat";

    auto random = qv::makeSystemRandomSource();
    qv::QtClock clock;
    qv::CreationFeedback feedback;
    long long progressCalls = 0;
    feedback.setProgress = [&progressCalls](int) { ++progressCalls; };
    feedback.pumpEvents = [] {};

    const auto start = std::chrono::steady_clock::now();
    try {
        qv::createAutomaticGame(dir, fileName, maximum, qv::edition(), *random, clock, feedback);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "creation failed: %s\n", e.what());
        return 1;
    }
    const auto stop = std::chrono::steady_clock::now();
    const auto path = std::filesystem::path(dir) / fileName;
    std::printf("game=%s\n", path.string().c_str());
    std::printf("records=%lld\n", static_cast<long long>(std::filesystem::file_size(path) / 507));
    std::printf("progress_calls=%lld\n", progressCalls);
    std::printf("elapsed_ms=%.3f\n", std::chrono::duration<double, std::milli>(stop - start).count());
    return 0;
}
