#pragma once
// The rules of the draw windows around the engine: their settings keys, the flashboard (texts,
// cell colours, cell sizes, font steps), the texts of the number display and the code-breaker
// animation of that display. Shared by the 90-ball and the 75-ball windows.
#include <cstdint>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"

namespace qv::draw {

// The settings of a draw window; the 75-ball window's keys start with "U".
struct DrawKeys {
    const char* width;       // FrmTirW
    const char* height;      // FrmTirH
    const char* panel;       // Pnl3W: width of the flashboard panel
    const char* boardFont;   // FrmsgfZ
    const char* drumRoll;    // SonTirNm: drum roll during the animation
    const char* voice;       // LectNm: spoken numbers
    const char* animation;   // AnimCpt: code-breaker animation
    const char* fullScreen;  // PleinEcr: full-screen number page
    const char* sound;       // InfoSon: chosen drum-roll file
    const char* results;     // AffRes: winner lists shown ("O") or hidden ("N")
    const char* autoCall;    // TirAuto: seconds between two numbers called by auto-call
};
const DrawKeys& drawKeys(BallKind kind);

// A stored decimal size: the value when it is a whole number within [low, high], else fallback.
int storedSize(const std::string& text, int fallback, int low, int high);

// ---- Flashboard -------------------------------------------------------------------------------
// 90 balls: 9 rows of 10 (01..90 left to right, top to bottom). 75 balls: 5 rows of 16, column 0
// a fixed column with the letters B I N G O, row r column c (1..15) holding 15r + c.
struct BoardShape {
    int rows;
    int cols;
    bool letterColumn;
};
BoardShape boardShape(BallKind kind);

// The number in a cell; 0 for the letter column and outside the board.
int boardNumber(BallKind kind, int row, int col);
// The text of a cell: two digits, or the letter in the fixed column; "" outside.
std::string boardText(BallKind kind, int row, int col);

enum class CellShade { White, Lime, Yellow, Fixed };
// White for a number not drawn, lime for a drawn one, yellow for the cell whose text is the
// last-number label (75 balls: the label's last two characters).
CellShade cellShade(BallKind kind, int row, int col, bool drawn, const std::string& lastLabel);

struct CellSize {
    int width;
    int height;
};
// Rows and columns of the flashboard from its panel's size (integer division), on the main page or
// on the full-screen flashboard page. 90 balls: rows (H - H/3)/9, full screen (H - H/6)/9, columns
// (W - W/10)/10. 75 balls: rows (H - H/2)/5, full screen (H - H/5)/5, columns (W - W/10)/16.
CellSize boardCellSize(BallKind kind, bool fullScreenPage, int panelWidth, int panelHeight);

inline constexpr int kMinBoardFont = 15;
inline constexpr int kMaxBoardFont = 25;
// "+" (delta 1) works below 25 only, "--" (delta -1) above 15 only: the size after the press.
int steppedBoardFont(int size, int delta);

// ---- Number display ---------------------------------------------------------------------------
// What the display shows for n: "07" (90 balls), "B07" (75 balls).
std::string displayText(BallKind kind, int n);
// What the display shows before the first number: "XX", or "XXX" on the 75-ball main display.
std::string displayPlaceholder(BallKind kind, bool fullScreenPage);

// The code-breaker effect: the text is turned into the target one position at a time; at every
// step the current position takes a random printable character until it shows the target's. A
// position settles after at most kMaxTries steps, so a number never keeps the hall waiting.
class CodeBreaker {
public:
    static constexpr int kMaxTries = 120;

    // Starts from the text shown (made as long as the target).
    void start(const std::string& shown, const std::string& target);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    const std::string& text() const { return text_; }
    const std::string& target() const { return target_; }
    // One step; random is any number, mapped onto the printable characters. True when the text
    // has become the target (the animation is then stopped).
    bool step(std::uint32_t random);

private:
    std::string text_, target_;
    std::size_t pos_ = 0;
    int tries_ = 0;
    bool running_ = false;
};

}  // namespace qv::draw
