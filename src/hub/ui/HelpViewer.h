#pragma once
#include <QDialog>
#include <QUrl>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QWidget;

namespace qv {

// The help window: the program's help file (HTML, whatever its extension) shown inside the
// program, with links, Back / Forward / Home, and a find bar opened with Ctrl+F (Enter or F3 finds
// the next match, Shift+Enter or Shift+F3 the previous one, Escape closes the bar).
//
// Links: an anchor or another page beside the help file opens in the window; "quilvane:workflow"
// asks for the workflow picture (workflowRequested); http, https and mailto links are handed out
// (externalLinkRequested) for the desktop's browser or mail program. Any other link (another scheme, a file outside the
// help file's folder) is ignored: the help never starts a program.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }
    // Shows a page of the help, given relative to the help file (for example a page of the guide,
    // with or without an anchor); false, leaving the page shown, when it is not a file of the help.
    bool showPage(const QString& relative);
    // Finds text from the cursor, forwards or backwards, wrapping round once; false when the text
    // is not in the page (the find bar then says so).
    bool find(const QString& text, bool backwards = false);
    void showFindBar();

    // The link scheme that asks for the workflow picture.
    static constexpr const char* kWorkflowLink = "quilvane:workflow";

signals:
    void workflowRequested();
    // An outside link (http, https, mailto) the user followed.
    void externalLinkRequested(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followLink(const QUrl& url);
    bool insideHelp(const QUrl& target) const;
    void hideFindBar();

    QUrl home_;
    QString folder_;  // the help file's folder: local links must stay inside it
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QWidget* findBar_;
    QLineEdit* findBox_;
    QLabel* notFound_;
};

}  // namespace qv
