#include "draw/SessionJournal.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/Paths.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qv::draw {
namespace {

constexpr const char* kMagic = "QUILVANE SESSION 1";

std::string kindText(BallKind kind) {
    return kind == BallKind::Ninety ? "90" : "75";
}

std::FILE* openFile(const std::string& path, const char* mode) {
#ifdef _WIN32
    const std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(pathFromUtf8(path).c_str(), wmode.c_str());
#else
    return std::fopen(pathFromUtf8(path).c_str(), mode);
#endif
}

// "N 17" / "W 42" with a number 1..max; 0 otherwise.
int numberOf(const std::string& line, int max) {
    if (line.size() < 3 || line.size() > 4 || line[1] != ' ') return 0;
    int n = 0;
    for (std::size_t i = 2; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        n = n * 10 + (line[i] - '0');
    }
    return n >= 1 && n <= max ? n : 0;
}

}  // namespace

std::string journalPath(const std::string& resultsFolder, const std::string& gamePath) {
    const std::string name = pathToUtf8(pathFromUtf8(gamePath).filename());
    return joinPath(resultsFolder, name + " session.jnl");
}

std::string sessionDigest(BallKind kind, const std::vector<std::string>& cards, const std::optional<Pattern>& a,
                          const std::optional<Pattern>& b) {
    // FNV-1a, 64 bits, over every text with a separator.
    std::uint64_t h = 1469598103934665603ULL;
    const auto add = [&h](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        h ^= 0xFF;
        h *= 1099511628211ULL;
    };
    add(kindText(kind));
    for (const auto& p : {a, b}) {
        add(p ? "P" + p->name : "-");
        add(p ? p->cells : "");
    }
    for (const std::string& c : cards) add(c);
    char text[40];
    std::snprintf(text, sizeof text, "%zu-%016llx", cards.size(), static_cast<unsigned long long>(h));
    return text;
}

JournalContents readJournal(const std::string& path, BallKind kind, const std::string& digest) {
    JournalContents out;
    std::error_code ec;
    if (!std::filesystem::exists(pathFromUtf8(path), ec)) return out;
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const auto damaged = [&out] {
        out = {};
        out.status = JournalContents::Status::Damaged;
        return out;
    };
    if (!in && !in.eof()) return damaged();
    if (text.empty() || text.back() != '\n') return damaged();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 3 || lines[0] != kMagic || lines[1].rfind("kind ", 0) != 0 || lines[2].rfind("cards ", 0) != 0)
        return damaged();
    if (lines[1] != "kind " + kindText(kind) || lines[2] != "cards " + digest) {
        out.status = JournalContents::Status::Foreign;
        return out;
    }
    const int max = kind == BallKind::Ninety ? 90 : 75;
    std::vector<bool> seen(static_cast<std::size_t>(max) + 1, false);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int n = numberOf(l, max);
        if (n == 0) return damaged();
        if (l[0] == 'N') {
            if (seen[static_cast<std::size_t>(n)]) return damaged();
            seen[static_cast<std::size_t>(n)] = true;
            out.numbers.push_back(n);
        } else if (l[0] == 'W') {
            ++out.withdrawals;
        } else {
            return damaged();
        }
    }
    out.status = out.numbers.empty() ? JournalContents::Status::Absent : JournalContents::Status::Ready;
    return out;
}

bool archiveJournal(const std::string& path) {
    std::error_code ec;
    const auto from = pathFromUtf8(path);
    if (!std::filesystem::exists(from, ec)) return true;
    const std::string base = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
    for (int k = 1; k < 10000; ++k) {
        const auto to = pathFromUtf8(base + " " + std::to_string(k) + ".old");
        if (std::filesystem::exists(to, ec)) continue;
        std::filesystem::rename(from, to, ec);
        return !ec;
    }
    return false;
}

std::unique_ptr<JournalWriter> JournalWriter::create(const std::string& path, BallKind kind,
                                                     const std::string& digest) {
    std::FILE* f = openFile(path, "wb");
    if (!f) return nullptr;
    std::unique_ptr<JournalWriter> w(new JournalWriter(f, path));
    if (!w->line(std::string(kMagic) + "\nkind " + kindText(kind) + "\ncards " + digest)) return nullptr;
    return w;
}

std::unique_ptr<JournalWriter> JournalWriter::append(const std::string& path) {
    std::FILE* f = openFile(path, "ab");
    if (!f) return nullptr;
    return std::unique_ptr<JournalWriter>(new JournalWriter(f, path));
}

JournalWriter::~JournalWriter() {
    if (file_) std::fclose(file_);
}

bool JournalWriter::line(const std::string& text) {
    if (!file_) return false;
    const std::string l = text + "\n";
    if (std::fwrite(l.data(), 1, l.size(), file_) != l.size()) return false;
    if (std::fflush(file_) != 0) return false;
#ifdef _WIN32
    _commit(_fileno(file_));
#else
    ::fsync(fileno(file_));
#endif
    return true;
}

bool JournalWriter::accepted(int number) {
    return line("N " + std::to_string(number));
}

bool JournalWriter::withdrawn(int number) {
    return line("W " + std::to_string(number));
}

void JournalWriter::remove() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::remove(pathFromUtf8(path_), ec);
}

}  // namespace qv::draw
