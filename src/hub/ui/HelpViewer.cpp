/*
 * A help window that shows the HTML guide rooted at a given help file. It has history buttons, a
 * find bar and keyboard shortcuts. Every link goes through followLink: the workflow link and web
 * or mail links are only re-emitted as signals, and local pages load only when insideHelp finds
 * them at or below the help file's folder. showPage opens a page by a path relative to that file.
 * GuideBrowser swaps image folders so that the UK and US editions each see their own pictures.
 */
#include "hub/ui/HelpViewer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Edition.h"
#include "app/Texts.h"

namespace qv {

namespace {
QString text(int n) {
    return QString::fromStdString(Lgn(n));
}

// The English pages serve the UK and the US editions: each edition sees the pictures of its own
// windows (pictures/uk or pictures/us), where the guide holds them.
class GuideBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // Only images in the English editions are redirected. The link is resolved against the page
    // shown. If it names the other edition's picture folder and the same file exists under this
    // edition's folder, that file is loaded instead. Example: in the UK edition,
    // ".../pictures/us/a.png" loads ".../pictures/uk/a.png" when that file exists.
    QVariant loadResource(int type, const QUrl& name) override {
        const Edition& e = edition();
        if (type == QTextDocument::ImageResource && !e.french()) {
            const QUrl resolved = source().resolved(name);
            QString path = resolved.toLocalFile();
            const QString own = e.type == "UK" ? "/pictures/uk/" : "/pictures/us/";
            const QString other = e.type == "UK" ? "/pictures/us/" : "/pictures/uk/";
            // QString::replace works on path itself, so the path loaded next is the replaced one.
            if (path.contains(other) && QFileInfo::exists(path.replace(other, own)))
                return QTextBrowser::loadResource(type, QUrl::fromLocalFile(path));
        }
        return QTextBrowser::loadResource(type, name);
    }
};
}  // namespace

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent) : QDialog(parent) {
    setObjectName("HelpViewer");
    setWindowTitle(QString::fromStdString(Lgn(20) + " - " + Lgn(0)));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    const QFileInfo info(helpFile);
    home_ = QUrl::fromLocalFile(info.absoluteFilePath());
    // folder_ is the cleaned folder of the help file and bounds every page that insideHelp
    // accepts.
    folder_ = QDir::cleanPath(info.absolutePath());

    auto tool = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    back_ = tool("btnBack", QStyle::SP_ArrowBack, text(701));
    forward_ = tool("btnForward", QStyle::SP_ArrowForward, text(702));
    auto* homeButton = tool("btnHome", QStyle::SP_DirHomeIcon, text(703));
    auto* findButton = tool("btnFind", QStyle::SP_FileDialogContentsView, text(704));
    // Both history buttons start disabled and follow the browser's backwardAvailable and
    // forwardAvailable signals below.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    auto* tools = new QHBoxLayout;
    tools->addWidget(back_);
    tools->addWidget(forward_);
    tools->addWidget(homeButton);
    tools->addStretch();
    tools->addWidget(findButton);

    browser_ = new GuideBrowser(this);
    browser_->setObjectName("TextBrowser1");
    browser_->setOpenLinks(false);  // every link goes through followLink
    browser_->setSearchPaths({folder_});

    findBar_ = new QWidget(this);
    findBar_->setObjectName("FindBar");
    auto* findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(text(705), findBar_);
    findBox_ = new QLineEdit(findBar_);
    findBox_->setObjectName("EditFind");
    findBox_->setClearButtonEnabled(true);
    findLabel->setBuddy(findBox_);
    auto* previous = new QPushButton(text(706), findBar_);
    previous->setObjectName("btnFindPrevious");
    auto* next = new QPushButton(text(707), findBar_);
    next->setObjectName("btnFindNext");
    for (QPushButton* b : {previous, next}) b->setAutoDefault(false);
    notFound_ = new QLabel(text(708), findBar_);
    notFound_->setObjectName("lblNotFound");
    notFound_->hide();
    auto* closeFind = new QToolButton(findBar_);
    closeFind->setObjectName("btnFindClose");
    closeFind->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    closeFind->setToolTip(text(709));
    closeFind->setAutoRaise(true);
    closeFind->setAccessibleName(closeFind->toolTip());
    findLayout->addWidget(findLabel);
    findLayout->addWidget(findBox_, 1);
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    findLayout->addWidget(notFound_);
    findLayout->addWidget(closeFind);
    findBar_->hide();
    // The filter gives Escape and Enter in the find box their own meaning; see eventFilter.
    findBox_->installEventFilter(this);

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(text(710), QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(browser_, 1);
    layout->addWidget(findBar_);
    layout->addWidget(buttons);

    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    // The text area is named by the page it shows.
    browser_->setAccessibleName(QString::fromStdString(Lgn(20)));
    // Each newly loaded page renames the text area after its title, falling back to Lgn(20) when
    // the page has none.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle().trimmed();
        browser_->setAccessibleName(title.isEmpty() ? QString::fromStdString(Lgn(20)) : title);
    });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(homeButton, &QToolButton::clicked, browser_, &QTextBrowser::home);
    connect(findButton, &QToolButton::clicked, this, &HelpViewer::showFindBar);
    connect(next, &QPushButton::clicked, this, [this] { find(findBox_->text()); });
    connect(previous, &QPushButton::clicked, this, [this] { find(findBox_->text(), true); });
    connect(findBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing searches from the start of the current match, so the match grows with the text.
        QTextCursor c = browser_->textCursor();
        c.setPosition(c.selectionStart());
        browser_->setTextCursor(c);
        find(text);
    });
    connect(closeFind, &QToolButton::clicked, this, &HelpViewer::hideFindBar);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto shortcut = [this](const QKeySequence& keys, auto fn) {
        auto* s = new QShortcut(keys, this);
        // These shortcuts act only while focus is inside this window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, fn);
    };
    shortcut(QKeySequence::Find, [this] { showFindBar(); });
    shortcut(QKeySequence::FindNext, [this] {
        // Find next or previous with an empty box opens the find bar instead of searching.
        if (findBox_->text().isEmpty()) return showFindBar();
        find(findBox_->text());
    });
    shortcut(QKeySequence::FindPrevious, [this] {
        if (findBox_->text().isEmpty()) return showFindBar();
        find(findBox_->text(), true);
    });
    shortcut(QKeySequence::Back, [this] { browser_->backward(); });
    shortcut(QKeySequence::Forward, [this] { browser_->forward(); });

    browser_->setSource(home_, QTextDocument::HtmlResource);
    resize(760, 620);
    browser_->setFocus();
}

void HelpViewer::followLink(const QUrl& url) {
    // The workflow link is recognised by its exact text, before any scheme test.
    if (url.toString() == QLatin1String(kWorkflowLink)) {
        emit workflowRequested();
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        emit externalLinkRequested(url);
        return;
    }
    const QUrl target = browser_->source().resolved(url);
    // The link is resolved against the page shown. A target outside the help folder, or one that
    // is not an existing file, is ignored and the current page stays.
    if (insideHelp(target)) browser_->setSource(target, QTextDocument::HtmlResource);
}

bool HelpViewer::insideHelp(const QUrl& target) const {
    if (!target.isLocalFile()) return false;
    const QFileInfo file(target.toLocalFile());
    const QString where = QDir::cleanPath(file.absolutePath());
    // Comparing with folder_ + "/" keeps a sibling folder out. Example: with folder_ "/a/help", a
    // file in "/a/helpx" matches neither test.
    if (where != folder_ && !where.startsWith(folder_ + "/")) return false;
    return file.isFile();
}

bool HelpViewer::showPage(const QString& relative) {
    // The path is resolved against the help file, so "guide/en/hub.html" becomes a sibling path of
    // that file. It returns false and leaves the page unchanged when the target fails insideHelp.
    const QUrl target = home_.resolved(QUrl(relative));
    if (!insideHelp(target)) return false;
    browser_->setSource(target, QTextDocument::HtmlResource);
    return true;
}

void HelpViewer::showFindBar() {
    findBar_->show();
    // The current selection fills the box only when the box is empty, so an earlier search text is
    // kept.
    if (browser_->textCursor().hasSelection() && findBox_->text().isEmpty())
        findBox_->setText(browser_->textCursor().selectedText());
    findBox_->setFocus(Qt::ShortcutFocusReason);
    findBox_->selectAll();
}

void HelpViewer::hideFindBar() {
    findBar_->hide();
    notFound_->hide();
    browser_->setFocus(Qt::OtherFocusReason);
}

bool HelpViewer::find(const QString& text, bool backwards) {
    notFound_->hide();
    // An empty text returns false without showing the not-found label.
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (browser_->find(text, flags)) return true;
    // Round the end of the page once.
    const QTextCursor before = browser_->textCursor();
    QTextCursor c = before;
    c.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(c);
    if (browser_->find(text, flags)) return true;
    browser_->setTextCursor(before);
    notFound_->show();
    return false;
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is consumed here, so it closes only the find bar; otherwise QDialog would close
        // the whole window.
        if (key->key() == Qt::Key_Escape) {
            hideFindBar();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift+Enter searches backwards and plain Enter forwards. The key is consumed so that
            // it does not reach the dialog's buttons.
            find(findBox_->text(), key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
