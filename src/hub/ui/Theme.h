#pragma once
#include <QString>

#include "app/Edition.h"

namespace qv {

// The look of each edition, with Qt's Fusion style and a palette per edition: a blue look for the
// US edition, a neutral light grey one for the French edition and a soft green tint otherwise.
struct ThemeChoice {
    QString name;  // "Vista", "Snow Leopard" or "Snow Leopard (tinted)"
    int hueOffset;
    int saturation;
};

ThemeChoice themeFor(const Edition& e);
// Applies the edition's style and palette to the whole application.
void applyTheme(const Edition& e);

}  // namespace qv
