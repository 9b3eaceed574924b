/*
 * Turns recorded preview pages into flat Drawn entries and filters them by kind and exact box, so
 * layout tests can check what was drawn where. It also builds sample 90-ball and 75-ball
 * CardPrintLines and provides a rig that wires a LayoutEnv to in-memory settings and counting
 * progress and pump hooks.
 */
#pragma once
// Reading recorded pages back in tests: every drawing command with the pen, brush and font in
// force when it was drawn.
#include <optional>
#include <string>
#include <vector>

#include "app/SettingsStore.h"
#include "print/CardPrintLine.h"
#include "print/LayoutEnv.h"
#include "print/PreviewSurface.h"
#include "support/Doubles.h"

namespace qv::print::test {

// One drawing command other than a pen, brush or font change, together with the state in force
// when it was drawn.
struct Drawn {
    CmdKind kind;
    int x1, y1, x2, y2;
    std::string text;
    Pen pen;
    Brush brush;
    Font font;
};

// Commands are replayed in order. SetPen, SetBrush and SetFont only update the running state and
// add no entry. Before any of them, the state is the default-constructed Pen, Brush and Font.
inline std::vector<Drawn> drawnOn(const Page& page) {
    std::vector<Drawn> out;
    Pen pen;
    Brush brush;
    Font font;
    for (const auto& c : page.cmds) {
        switch (c.kind) {
            case CmdKind::SetPen:
                pen = c.pen;
                break;
            case CmdKind::SetBrush:
                brush = c.brush;
                break;
            case CmdKind::SetFont:
                font = c.font;
                break;
            default:
                out.push_back({c.kind, c.x1, c.y1, c.x2, c.y2, c.text, pen, brush, font});
        }
    }
    return out;
}

struct Box {
    int x1, y1, x2, y2;
};

// All four coordinates must match exactly, so a box one unit off finds nothing.
inline std::vector<Drawn> drawnAt(const Page& page, CmdKind kind, Box b) {
    std::vector<Drawn> out;
    for (const auto& d : drawnOn(page))
        if (d.kind == kind && d.x1 == b.x1 && d.y1 == b.y1 && d.x2 == b.x2 && d.y2 == b.y2) out.push_back(d);
    return out;
}

inline std::vector<Drawn> textsOn(const Page& page) {
    std::vector<Drawn> out;
    for (const auto& d : drawnOn(page))
        if (d.kind == CmdKind::Text) out.push_back(d);
    return out;
}

// Returns the first text drawn in that exact box, or nothing.
inline std::optional<Drawn> textAt(const Page& page, Box b) {
    auto found = drawnAt(page, CmdKind::Text, b);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// A 90-ball card text: number, then 27 cells column by column; blank cells wherever rows[r][c] is 0.
inline std::string cardText90(int number, const int (&grid)[3][9]) {
    std::string t = std::to_string(number);
    // Pads the number to five digits: 12 becomes "00012".
    t = std::string(5 - t.size(), '0') + t;
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 3; ++r) {
            const int v = grid[r][c];
            t += ',';
            // A zero is written as "00"; cells run column-major, so kGrid90 gives ",05,00,08" for
            // column 1.
            t += v < 10 ? "0" + std::to_string(v) : std::to_string(v);
        }
    return t;
}

// A sample card: row 1 holds 5 in column 1, so it prints "05"; row 1 column 2 is blank.
constexpr int kGrid90[3][9] = {
    {5, 0, 21, 0, 43, 0, 65, 0, 88},
    {0, 14, 0, 36, 0, 57, 0, 72, 90},
    {8, 19, 0, 38, 0, 0, 66, 79, 0},
};

// Card lines and stub lines carry trailing blanks, which the layouts are expected to trim.
inline CardPrintLine line90(int number, const std::string& presentation = "C") {
    CardPrintLine l;
    l.cardText = cardText90(number, kGrid90);
    l.state = "E";
    l.presentation = presentation;
    l.cardLine1 = "Soirée du club" + std::string(56, ' ');
    l.cardLine2 = "Salle des fêtes" + std::string(55, ' ');
    l.stubLine1 = "Nom" + std::string(14, ' ');
    l.stubLine2 = "Tél" + std::string(14, ' ');
    return l;
}

inline CardPrintLine line75(int number) {
    CardPrintLine l;
    std::string t = std::to_string(number);
    l.cardText = std::string(5 - t.size(), '0') + t;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            // Column c holds 15c + 1 to 15c + 5 from top to bottom, so column 1 is 01 to 05 and
            // column 5 ends with 65. The centre cell (column 3, row 3) holds ZZ.
            const int v = 15 * c + r + 1;
            l.cardText +=
                (c == 2 && r == 2) ? std::string(",ZZ") : "," + std::string(v < 10 ? "0" : "") + std::to_string(v);
        }
    l.state = "E";
    l.presentation = "C";
    l.cardLine1 = "Bingo night" + std::string(59, ' ');
    l.cardLine2 = "Town hall" + std::string(61, ' ');
    // The free text is split mid-word across the two stub lines; joined, it reads "Early bird
    // special - $5".
    l.stubLine1 = "Early bird specia";
    l.stubLine2 = "l - $5" + std::string(11, ' ');
    return l;
}

// Settings, progress and pump of a layout run, all recorded.
struct LayoutRig {
    qv::test::MemorySettings backend;
    qv::test::RecordingMessages messages;
    SettingsStore settings{backend, messages};
    PreviewSurface surface;
    // shown collects each progress maximum, steps each label and position, hidden the hide calls,
    // and pumped the pump calls.
    std::vector<int> shown;
    std::vector<std::pair<std::string, std::optional<int>>> steps;
    int hidden = 0;
    int pumped = 0;

    // The hooks capture this, so the rig must outlive the env it returns and must stay where it
    // is.
    LayoutEnv env() {
        LayoutEnv e{settings};
        e.progress.show = [this](int max) { shown.push_back(max); };
        e.progress.step = [this](const std::string& label, std::optional<int> pos) { steps.emplace_back(label, pos); };
        e.progress.hide = [this] { ++hidden; };
        e.pump = [this] { ++pumped; };
        return e;
    }
};

}  // namespace qv::print::test
