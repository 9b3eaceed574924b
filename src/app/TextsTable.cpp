// The numbered interface texts: English and French wording of every caption, label, hint and
// message. English texts hold edition-word placeholders (see TextsTable.h); French texts are plain.
// Wordings are kept exactly as the program shows them, spaces and punctuation included.
#include "app/TextsTable.h"

namespace qv {

// clang-format off
const TextEntry kTextTable[] = {
    // Main window: title, menus, button groups and hints.
    {0, "{Title}", "Quilvane"},
    {1, "{BingoGame}", "Tirage"},
    {2, "Create a new game - Automatic", "Création d'un jeu automatique"},
    {3, "Create a new game - Manual", "Création d'un jeu manuel"},
    {4, "Export - import {Cards} (backup- recovery)", "Exporter- importer Tirages (sauvegarde jeux)"},
    {5, "Game deletion", "Supprimer un Tirage"},
    {6, "{Cards}", "Cartons de jeu"},
    {7, "Create - Print", "Créer-Imprimer"},
    {8, "Re-Print", "Réedition - Présentation des cartes."},
    {9, "Distribution", "Distribution"},
    {10, "Manage sales during the event.", "Vente - Dist° directe"},
    {11, "Assign The Edited {Cards}", "Attribuer cartons distribués"},
    {12, "Remove {cards} before a session", "Mettre cartons hors jeu"},
    {13, "Print", "Impression"},
    {14, "{Card} List", "Listes cartes - joueurs"},
    {15, "Result List", "Liste Résultat"},
    {16, "Play", "Jouer"},
    {17, "Start new game 'session'", "Lancer un tirage"},
    {18, "Help", "Aide"},
    {20, "Help", "Aide"},
    {21, "Create a new game.", "Créer un jeu de loto [automatique]."},
    {22, "Create a game [automatic]", "Jeu Automatique"},
    {23, "Create - Print {Cards}", "Créer - Imprimer des cartons"},
    {24, "Create a game [manual].", "Créer un jeu de loto [manuel]."},
    {25, "You ever had {cards}...\r\n... To Create computerized games and {cards} --->>",
         "Vous disposez déjà de cartons de jeu...\r\n...pour créer et complèter un jeu   ----------->>"},
    {26, "Manual Creation", "Jeu manuel"},
    {27, "{Cards} - Managing Recipients, Distribution Lists and Sales",
         "Gérer la distribution et/ou l'édition directe des cartons"},
    {28, "Distribution and pre-sales", "Gérer une distribution"},
    {29, "Manage sales during the event", "Edition ou Vente Directe"},
    {30, "Playing a session  ...", "Lancer un tirage ..."},
    {31, "Start a game (draw)", "JOUER"},
    {32, "Re-print {Cards}", "Réedition"},
    {33, "... Software Functionality Definition ...", "... Schéma de fonctionnement du programme ..."},
    {34, "", "Pré - impression de cartons de jeu."},
    {35, "", "Gérer une distribution de cartes pré-éditées."},
    {36, "", "Edition ou Vente Directe 'sans pré-édition de cartes'"},

    // Shared titles and messages.
    {300, "{Title}", "Quilvane"},
    {301, "Message", "Message"},
    {302, "Information", "Remarque"},
    {303, "Caution", "Attention"},
    {304, "Error", "Erreur"},
    {305, "Information", "Information"},
    {306, "Please, Note that you must create a game before doing anything else.",
          "Avant d'utiliser cette fonction il faut créer un tirage."},
    {307, "Click on >> \"Create a game [automatic]\" or \"Manual Creation\" , then choose \"Create - Print {Cards}\" ...",
          "Choisissez >> Jeu Automatique ou Jeu Manuel ensuite Créer des cartons ..."},
    {308, "No game selection...", "Pas de tirage en sélection..."},
    {309, "No file selected.", "Aucun fichier en sélection."},
    {310, "Please select an item from the list.", "Choisissez un élement de la liste avant de faire cette demande"},
    {311, "Unable to retrieve game data from the selected directory.",
          "Le fichier contenant la base de données de jeu est absent."},
    {312, "Please restart this program or reinstall it. Verify the program folder (and move exe file if necessary) or connexions.",
          "Il faut relancer le programme ou remettre le programme dans son dossier d'origine. Vérifiez aussi les connexions."},
    {313, "Unable to retrieve data from the selected directory.", "Le fichier contenant les cartes est absent."},
    {319, "Error ...", "Erreur..."},
    {329, "Restart application", "Réinitialiser l'application"},

    // Main window: confirmations, help and Create-Print guard.
    {431, "Are you sure you want to delete this game ?", "Voulez-vous vraiment supprimer ce tirage ?"},
    {432, "Help file : {Help}", "Le fichier d'aide : Quilvane.chm"},
    {433, "is not in the application folder", "n'est pas situé dans le dossier de l'application"},
    {434, "Failed to open help file...", "Fichier d'aide absent..."},
    {435, "Select an automatic game -> Click on >> \"Create a game [automatic]\" ...",
          "Selectionnez un tirage automatique..."},
    {436, "To Modify a manual game Click, \"Manual Creation\" then \"Next >>\" ...",
          "Pour modifier un tirage manuel, choisissez Jeu Manuel > Compléter ..."},
    {437, "This is a manual game ...", "Ce tirage est manuel ..."},

    // Progress window.
    {488, "Progress", "Patientez"},

    // Presentation button of the main window.
    {579, "Presentation", "Présentation"},
};
// clang-format on

const std::size_t kTextTableSize = sizeof(kTextTable) / sizeof(kTextTable[0]);

}  // namespace qv
