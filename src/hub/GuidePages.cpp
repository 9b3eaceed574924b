/*
 * Maps each window's object name to its page in the user guide and builds page paths relative to
 * the help file. guidePageFor looks up a list of window names, innermost first, and returns the
 * path of the first one listed; GuideKeys supplies that list when F1 is pressed.
 */
#include "hub/GuidePages.h"

namespace qv {

// Lookup is by exact object name. A window with no row here falls back to the page of a window it
// sits in.
const GuideWindowPage kGuideWindowPages[] = {
    {"frmMain", "hub.html"},
    {"frmCreaTir", "automatic-game.html"},
    {"frmCreaTirMan", "manual-game.html"},
    {"frmCreaMan", "manual-entry-90.html"},
    {"FrmBmc", "manual-entry-75.html"},
    {"frmCreaCar", "create-print.html"},
    {"MainForm", "print-preview.html"},
    {"frmReedit", "reprint.html"},
    {"FrmPres", "presentation.html"},
    {"frmImpress", "list-printing.html"},
    {"frmGstPlc", "strips.html"},
    {"frmGestDist", "distribution.html"},
    {"frmGesBAs", "players.html"},
    {"frmVDir", "direct-sale.html"},
    {"frmTakings", "takings.html"},
    {"frmEchange", "preparation.html"},
    {"frmProgramme", "programme.html"},
    {"frmTirage", "draw-90.html"},
    {"frmAAETirage", "draw-75.html"},
    {"frmHallDisplay", "hall-display.html"},
    {"FrmPat", "patterns.html"},
    {"frmEditRes", "results.html"},
    {"frmHorsJeu", "out-of-play.html"},
    {"frmExp", "backup.html"},
    {"frmSchema", "workflow.html"},
    {"HelpViewer", "help-window.html"},
};
// Both counts come from the array sizes, so adding a row or a topic needs no other change.
const std::size_t kGuideWindowPageCount = sizeof(kGuideWindowPages) / sizeof(kGuideWindowPages[0]);

const char* const kGuideTopicPages[] = {
    "evening.html", "settings.html", "power-cut.html", "sound.html", "troubleshooting.html",
};
const std::size_t kGuideTopicPageCount = sizeof(kGuideTopicPages) / sizeof(kGuideTopicPages[0]);

std::string guideFolder(bool french) {
    return french ? "guide/fr" : "guide/en";
}

// The outer loop runs over the windows, so the innermost listed window wins. Example: {"X",
// "frmMain"} with french false skips "X" and gives "guide/en/hub.html". An empty list or no match
// gives "", the contents.
std::string guidePageFor(const std::vector<std::string>& windows, bool french) {
    for (const std::string& w : windows)
        for (std::size_t i = 0; i < kGuideWindowPageCount; ++i)
            if (w == kGuideWindowPages[i].window) return guideFolder(french) + "/" + kGuideWindowPages[i].page;
    return {};
}

}  // namespace qv
