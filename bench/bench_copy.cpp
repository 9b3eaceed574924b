// Copying a game file through the backup's copy component, without its window: the progress goes to a
// callback and the event pump is a counter. For comparison, the same file is also copied in one call
// of the standard library (which uses the system's own copy where it can).
//
//   bench_copy --source FILE --dest DIR
//
// Prints copy_ms, mb_per_s, blocks (event pumps), then ref_ms and ref_mb_per_s for the plain copy, and
// ratio (the component's speed over the plain copy's). The copies are made in a fresh folder inside DIR,
// removed afterwards.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Paths.h"
#include "backup/FileCopy.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int usage() {
    std::fprintf(stderr, "usage: bench_copy --source FILE --dest DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string source, dest;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--source") == 0)
            source = argv[i + 1];
        else if (std::strcmp(argv[i], "--dest") == 0)
            dest = argv[i + 1];
        else
            return usage();
    }
    if (source.empty() || dest.empty() || argc % 2 == 0) return usage();
    std::error_code ec;
    const auto size = fs::file_size(qv::pathFromUtf8(source), ec);
    if (ec) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    // The copies go into a fresh folder inside DIR, removed at the end: nothing of DIR is replaced.
    const std::string work =
        qv::joinPath(dest, ".qv-bench-copy-" + std::to_string(Clock::now().time_since_epoch().count() % 1000000000));
    if (!fs::create_directory(qv::pathFromUtf8(work), ec)) {
        std::fprintf(stderr, "cannot create a folder in %s\n", dest.c_str());
        return 1;
    }
    const std::string target = qv::joinPath(work, qv::pathToUtf8(qv::pathFromUtf8(source).filename()));
    const std::string reference = qv::joinPath(work, "reference.tmp");

    long blocks = 0;
    int last = -1;
    qv::backup::CopyHooks hooks;
    hooks.pumpEvents = [&] { ++blocks; };
    hooks.progress = [&](int percent) { last = percent; };
    const auto t0 = Clock::now();
    const auto outcome = qv::backup::copyFile(source, target, hooks);
    const auto t1 = Clock::now();
    if (outcome.status != qv::backup::CopyStatus::Copied) {
        std::fprintf(stderr, "copy failed: %s\n", outcome.error.c_str());
        fs::remove_all(qv::pathFromUtf8(work), ec);
        return 1;
    }
    fs::copy_file(qv::pathFromUtf8(source), qv::pathFromUtf8(reference), fs::copy_options::overwrite_existing, ec);
    const auto t2 = Clock::now();
    if (ec) std::fprintf(stderr, "reference copy failed: %s\n", ec.message().c_str());

    const double mb = static_cast<double>(size) / (1024.0 * 1024.0);
    const double copyMs = ms(t0, t1), refMs = ms(t1, t2);
    std::printf("bytes=%llu\n", static_cast<unsigned long long>(size));
    std::printf("copy_ms=%.3f\n", copyMs);
    std::printf("mb_per_s=%.1f\n", copyMs > 0 ? mb / (copyMs / 1000.0) : 0.0);
    std::printf("blocks=%ld\n", blocks);
    std::printf("last_percent=%d\n", last);
    if (!ec) {
        std::printf("ref_ms=%.3f\n", refMs);
        std::printf("ref_mb_per_s=%.1f\n", refMs > 0 ? mb / (refMs / 1000.0) : 0.0);
        std::printf("ratio=%.2f\n", copyMs > 0 ? refMs / copyMs : 0.0);
    }
    fs::remove_all(qv::pathFromUtf8(work), ec);
    return 0;
}
