/*
 * Gives the card layouts their settings reads, the progress label and the pen width. ProgressScope
 * shows the progress window on construction, hides it on destruction and pumps events after each
 * step; any empty progress callback is skipped.
 */
#include "print/LayoutEnv.h"

#include "app/Helpers.h"
#include "app/SettingsStore.h"
#include "app/Texts.h"
#include "print/ColourTable.h"

namespace qv::print {
namespace {

// Only the exact texts 22, 24, 26, 28 and 30 are accepted; " 22" or "25" falls through to nullopt.
std::optional<int> validSize(const std::string& text) {
    for (const char* s : {"22", "24", "26", "28", "30"})
        if (text == s) return std::stoi(text);
    return std::nullopt;
}

}  // namespace

CardStyle readCardStyle(SettingsStore& settings) {
    CardStyle style;
    style.outline = cardColourFor(settings.read("PrCol"));
    style.bold = settings.read("PrBl") == "O";
    return style;
}

int readNumberSize90(SettingsStore& settings) {
    return validSize(settings.read("PrSz")).value_or(26);
}

int readNumberSize75(SettingsStore& settings) {
    if (const auto size = validSize(settings.read("PrSz"))) return *size;
    // Unlike the 90-ball reader, this one writes the default back, so later reads find a valid
    // size.
    settings.write("PrSz", "26");
    return 26;
}

std::string progressLabel(int page, int pages) {
    return Lgn(417) + std::to_string(page) + " / " + std::to_string(pages) + ".";
}

int cardPenWidth() {
    return PreviewSurface::convertLength(5, LengthUnit::LoMetric);
}

ProgressScope::ProgressScope(const LayoutEnv& env, int maximum) : env_(env) {
    if (env_.progress.show) env_.progress.show(maximum);
}

ProgressScope::~ProgressScope() {
    if (env_.progress.hide) env_.progress.hide();
}

void ProgressScope::step(int page, int pages, std::optional<int> position) {
    if (env_.progress.step) env_.progress.step(progressLabel(page, pages), position);
    pump(env_.pump);
}

}  // namespace qv::print
