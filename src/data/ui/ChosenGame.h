#pragma once
// The game a window's combo box names, as a path in the cards folder.
#include <string>

class QComboBox;

namespace qv {

class SettingsStore;

// The path of the game the combo box shows, in the cards folder; "" when none is chosen or the
// folder is not set.
std::string chosenGamePath(SettingsStore& settings, const QComboBox* combo);

}  // namespace qv
