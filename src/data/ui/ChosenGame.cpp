/*
 * Gives the cards-folder path of the game named by the combo box's current text, or "" when no
 * item is chosen.
 */
#include "data/ui/ChosenGame.h"

#include <QComboBox>

#include "data/GameCatalogue.h"

namespace qv {

std::string chosenGamePath(SettingsStore& settings, const QComboBox* combo) {
    if (combo->currentIndex() < 0) return {};
    return cardsFolderGame(settings, combo->currentText().toStdString());
}

}  // namespace qv
