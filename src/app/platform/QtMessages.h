#pragma once
#include <QString>

#include "app/Messages.h"

class QWidget;

namespace qv {

// Titles and button captions of the message dialog, from a language file or the French defaults.
struct DialogTexts {
    QString warning = "Avertissement", error = "Erreur", information = "Information", confirm = "Confirmation";
    QString yes = "&Oui", no = "&Non", ok = "OK", cancel = "Annuler", abort = "&Abandonner", retry = "&Retenter",
            ignore = "&Ignorer", all = "&Tous", noToAll = "Non &pour tout", yesToAll = "O&ui pour tout", help = "&Aide";
};

// The message dialogs of the program, as real modal Qt boxes.
class QtMessages final : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void infoBox(const std::string& title, const std::string& text) override;
    using Messages::dialog;
    int dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons,
               unsigned defaultButton) override;
    void plain(const std::string& text) override;

    // The captions in use; shared by every QtMessages of the program.
    static DialogTexts& texts();
    // Reads a language file ([DLG Type] and [Button Names]); a key missing from it gives an empty
    // caption. Returns false, leaving the captions as they are, when the file does not exist.
    static bool loadLanguageFile(const QString& path);
    static void resetToDefaults();

private:
    QWidget* parent_;
};

}  // namespace qv
