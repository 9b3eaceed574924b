#pragma once
#include <string>

namespace qv {

// Icon of the application's own message dialog.
enum class DlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a dialog, combined with |.
enum DlgButton : unsigned {
    BtnYes = 1u << 0,
    BtnNo = 1u << 1,
    BtnOK = 1u << 2,
    BtnCancel = 1u << 3,
    BtnYesToAll = 1u << 4,
};

// Results, as the platform's usual values.
enum DlgResult : int { ResOK = 1, ResCancel = 2, ResYes = 6, ResNo = 7, ResYesToAll = 10 };

// Every message the program shows goes through this interface, so the core never shows anything
// by itself and tests can record what the user saw and answer in place of the user.
class Messages {
public:
    virtual ~Messages() = default;
    // The system message box with an information icon and an OK button.
    virtual void infoBox(const std::string& title, const std::string& text) = 0;
    // The application's message dialog: an empty title takes the dialog type's title (or the
    // application title for Custom). defaultButton is the one DlgButton that Enter presses; 0 leaves
    // the first button offered as default. Questions whose "Yes" deletes, overwrites or adds
    // something that cannot be undone pass BtnNo. Returns one of DlgResult.
    virtual int dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons,
                       unsigned defaultButton) = 0;
    int dialog(const std::string& title, const std::string& text, DlgType type, unsigned buttons) {
        return dialog(title, text, type, buttons, 0);
    }
    // A simple window with the text and an OK button.
    virtual void plain(const std::string& text) = 0;
};

}  // namespace qv
