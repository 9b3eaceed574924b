/*
 * Holds the rules of the draw windows for both ball kinds: the settings keys, the flashboard's
 * numbering, texts, shades and cell sizes, font stepping, and the number display's texts. The
 * CodeBreaker animation is set up by start, after which each step call moves it on by one random
 * character until the text equals the target.
 */
#include "draw/DrawBoard.h"

#include "app/Helpers.h"

namespace qv::draw {

const DrawKeys& drawKeys(BallKind kind) {
    // The keys are listed in DrawKeys field order. The tables are static, so the returned
    // reference stays valid.
    static const DrawKeys k90{"FrmTirW", "FrmTirH",  "Pnl3W",   "FrmsgfZ", "SonTirNm", "LectNm",
                              "AnimCpt", "PleinEcr", "InfoSon", "AffRes",  "TirAuto"};
    static const DrawKeys k75{"UFrmTirW", "UFrmTirH",  "UPnl3W",   "UFrmsgfZ", "USonTirN", "ULectNm",
                              "UAnimCpt", "UPleinEcr", "UInfoSon", "UAffRes",  "UTirAuto"};
    return kind == BallKind::Ninety ? k90 : k75;
}

int storedSize(const std::string& text, int fallback, int low, int high) {
    // The text is trimmed first, so " 12 " reads as 12.
    const auto v = StrToIntOpt(Trim(text));
    if (!v || *v < low || *v > high) return fallback;
    return static_cast<int>(*v);
}

BoardShape boardShape(BallKind kind) {
    return kind == BallKind::Ninety ? BoardShape{9, 10, false} : BoardShape{5, 16, true};
}

int boardNumber(BallKind kind, int row, int col) {
    const BoardShape s = boardShape(kind);
    if (row < 0 || col < 0 || row >= s.rows || col >= s.cols) return 0;
    if (kind == BallKind::Ninety) return 10 * row + col + 1;
    // On 75 balls column 0 is the letter column, so row 2, column 3 gives 33.
    return col == 0 ? 0 : 15 * row + col;
}

std::string boardText(BallKind kind, int row, int col) {
    const BoardShape s = boardShape(kind);
    if (row < 0 || col < 0 || row >= s.rows || col >= s.cols) return {};
    // row is below 5 here, so it picks one of the five letters.
    if (s.letterColumn && col == 0) return std::string(1, "BINGO"[row]);
    return twoDigits(boardNumber(kind, row, col));
}

CellShade cellShade(BallKind kind, int row, int col, bool drawn, const std::string& lastLabel) {
    const int n = boardNumber(kind, row, col);
    if (n == 0) return CellShade::Fixed;
    const std::string text = twoDigits(n);
    const std::string last = lastLabel.size() >= 2 ? lastLabel.substr(lastLabel.size() - 2) : lastLabel;
    // 90 balls compare the whole label with the cell text; 75 balls compare its last two
    // characters, so the label "B07" shades cell 07. An empty label never shades a cell.
    if (!last.empty() && (kind == BallKind::Ninety ? lastLabel : last) == text) return CellShade::Yellow;
    return drawn ? CellShade::Lime : CellShade::White;
}

CellSize boardCellSize(BallKind kind, bool fullScreenPage, int w, int h) {
    // Negative sizes count as 0.
    w = w < 0 ? 0 : w;
    h = h < 0 ? 0 : h;
    if (kind == BallKind::Ninety) {
        const int rows = fullScreenPage ? (h - h / 6) / 9 : (h - h / 3) / 9;
        return {(w - w / 10) / 10, rows};
    }
    const int rows = fullScreenPage ? (h - h / 5) / 5 : (h - h / 2) / 5;
    return {(w - w / 10) / 16, rows};
}

int steppedBoardFont(int size, int delta) {
    if (delta > 0 && size < kMaxBoardFont) return size + 1;
    if (delta < 0 && size > kMinBoardFont) return size - 1;
    return size;
}

std::string displayText(BallKind kind, int n) {
    return kind == BallKind::Ninety ? twoDigits(n) : RetourLettre(n) + twoDigits(n);
}

std::string displayPlaceholder(BallKind kind, bool fullScreenPage) {
    return kind == BallKind::SeventyFive && !fullScreenPage ? "XXX" : "XX";
}

void CodeBreaker::start(const std::string& shown, const std::string& target) {
    target_ = target;
    text_ = shown;
    // The text is padded with spaces or cut to the target's length, so every position step reaches
    // exists.
    text_.resize(target.size(), ' ');
    pos_ = 0;
    tries_ = 0;
    // An empty target never runs, so step never indexes it.
    running_ = !target_.empty();
}

bool CodeBreaker::step(std::uint32_t random) {
    if (!running_) return true;
    // Printable characters: ' ' (32) to '~' (126).
    char c = static_cast<char>(32 + random % 95);
    // tries_ reaches kMaxTries on a position's 120th step, and the target character is then
    // forced.
    if (++tries_ >= kMaxTries) c = target_[pos_];
    text_[pos_] = c;
    if (c == target_[pos_]) {
        // A match moves on to the next position and resets the tries for it.
        ++pos_;
        tries_ = 0;
        if (pos_ >= target_.size()) {
            text_ = target_;
            running_ = false;
            return true;
        }
    }
    return false;
}

}  // namespace qv::draw
