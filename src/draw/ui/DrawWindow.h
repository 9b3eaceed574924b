#pragma once
// What the 90-ball and the 75-ball draw windows share: the operator's view of the draw session
// (DrawSession holds the session itself), the three pages with hidden tabs (main page, full-screen
// number, full-screen flashboard), the flashboard and its font buttons, the number display with its
// animation, the display settings and sounds, the drawn-numbers list, the card preview, the claim
// box, the hall display, the stored sizes and the close question that ends the session and shows
// the results table. Each window adds its result lists and its own captions.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Services.h"
#include "data/RawFile.h"
#include "draw/AutoCall.h"
#include "draw/DrawEngine.h"
#include "draw/DrawRequest.h"
#include "draw/DrawSession.h"
#include "draw/FollowerFeed.h"
#include "draw/HallScreen.h"
#include "draw/Results.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace qv {
class StatusLabel;
}  // namespace qv

namespace qv::print {
class CardPreview;
class TMainForm;
}  // namespace qv::print

namespace qv::draw {

class ClaimCheckBox;
class Flashboard;
class FollowerQr;
class FollowerServer;
class HallDisplay;
class NumberDisplay;
class TextListModel;

// Object names shared by both windows:
//   PageControl1 (pages TabSheet1 main, TabSheet2 full-screen number, TabSheet3 full-screen board)
//   LblTires "Selected Numbers" heading, LbTires drawn numbers, Splitter1 / Splitter2 / Splitter3
//   Panel3 flashboard panel: StrGrdTir (board), BtnPleinEcran, BtnPlus, BtnMoins, CardPreview
//   LblNum number display; GbAffichage with GbAnim (RbAnimOui/RbAnimNon) and GbPlein (RbPleinOui/
//   RbPleinNon); GbSonAnim with GbSon (RbSonOui/RbSonNon, BtnSonChoix "<)", CbSons, BtnSonRetour)
//   and GbLect (RbLectOui/RbLectNon); LblDernierCap / LblDernier, LblNbTirsCap / LblNbTirs;
//   BtnQuitter; GbResultats with BtnAfficher and BtnMasquer; BtnTirer (draw button)
//   LblNumPE (full-screen number), StrGrdTir2 and BtnRetour (full-screen board page)
//   GbWinners with LblPlaying (part and stage being played), LblWinners (buddy of LbWinners, the
//   winners log) and BtnNextPart
//   GbAutoCall with BtnAutoCall (auto-call on or paused, F7), LblAutoCallSeconds (buddy of
//   SpinAutoCall, the seconds between two numbers) and LblAutoCall (what auto-call is doing)
//   GbPhones (players' screens, in GbHall under the screen): CbPhones (the switch), LblPhonesNet / CbPhonesNet (the
//   network interface), LblPhonesPort / SePhonesPort, LblPhonesAddress, ImgPhonesQr, LblPhonesCount
class DrawWindow : public QDialog, private SessionListener {
    Q_OBJECT
public:
    ~DrawWindow() override;

    BallKind kind() const { return kind_; }

    // Starts a session on the request's cards in play (with this window's ball kind) and patterns;
    // the window is then shown with show() or exec(). The earlier session, if any, is dropped.
    // When the game has an unfinished session, the organiser is offered to resume it as it was (on
    // the cards and patterns its journal holds); declining it asks whether to start a new session
    // (No by default). False when the organiser chose neither: nothing changed.
    bool startSession(const DrawRequest& request);
    // Starts the session and shows the window modally until the session ends.
    int runSession(const DrawRequest& request);

    DrawSession& session() const { return *session_; }
    DrawEngine* engine() const { return session_->engine(); }
    const std::string& gamePath() const { return session_->gamePath(); }
    // True from the start of a number until its completion step has run.
    bool processing() const { return session_->busy(); }

    // How the results table is shown at the end of the session: the default shows the print
    // preview window modally. (Benchmarks and tests put their own.)
    using PreviewRunner = std::function<void(print::TMainForm&)>;
    void setPreviewRunner(PreviewRunner runner) { previewRunner_ = std::move(runner); }
    // Where the results file is written (tests hand in a failing device); empty means the disk.
    void setFileOpener(FileOpener opener) { opener_ = std::move(opener); }

    // The handlers of the controls.
    void DrawNumber();                          // the draw button
    void PickNumber(int number);                // double-click on a number of the flashboard
    void PickNumberByKey(int number);           // Enter on a number of the flashboard: asks first
    void VoirClick(const QString& cardNumber);  // a card number chosen in a list
    void CheckClaim(const QString& typed);      // the "Check a card" box (F6)
    void ConfirmClaim();                        // "Confirm": the claimed card's prizes are confirmed
    void RejectClaim();                         // "Reject": the claim is logged as false
    void NextPart();                            // "Next part" of the programme
    // F5 or Ctrl+D: the focus to the draw button, from anywhere in the window.
    void focusDrawButton();
    void ToggleAutoCall();  // "Auto-call" (F7): starts or pauses it
    // Auto-call's timer: calls a number when it is time. Its clock is the services' clock.
    void AutoCallTick();
    const AutoCall& autoCall() const { return autoCall_; }
    // How often auto-call looks at the clock.
    static constexpr int kAutoCallPollMs = 100;

    // The hall display (F8): opens it on the chosen screen, or closes it. Closing it leaves the
    // session as it is.
    void toggleHallDisplay();
    HallDisplay* hallDisplay() const { return hall_; }
    // The screens offered for the hall display (the system's by default; tests put their own).
    using ScreenSource = std::function<std::vector<ScreenInfo>()>;
    void setScreenSource(ScreenSource source) { screens_ = std::move(source); }

    // The players' screens: switched on, the page is served on the chosen interface and port, and
    // its address shown here and on the hall display; switched off (or the window closed), every
    // connection is closed. The choice is kept for the next sessions.
    void setPhonesOn(bool on);
    FollowerServer* followerServer() const { return phones_.get(); }
    QString followerAddress() const;
    // The network interfaces offered (the system's by default; tests put their own).
    using InterfaceSource = std::function<std::vector<NetworkInterfaceInfo>()>;
    void setInterfaceSource(InterfaceSource source);

    // The accepted numbers of the session in the order they were called.
    const std::vector<int>& callOrder() const { return session_->callOrder(); }
    void reject() override;  // the exit button, the close box and Escape ask text 460 first

protected:
    DrawWindow(BallKind kind, Services& services, QWidget* parent);

    // Builds the window; the subclass calls it at the end of its constructor.
    void build();
    // The result groups of the bottom strip, left of the results group.
    virtual void buildResults(QHBoxLayout* strip) = 0;
    // Buttons of the strip under the flashboard, left of the font buttons.
    virtual void addBoardButtons(QHBoxLayout*) {}
    // Captions of the window's own controls; the draw button's caption; the "Show" caption.
    virtual void MajCaptionB() = 0;
    virtual QString drawButtonText() const = 0;
    virtual QString showButtonText() const = 0;
    // The lists read the engine again (after each number, and when a session starts).
    virtual void refreshResults() = 0;
    // "Show" / "Hide" of the results group.
    virtual void showResults(bool shown) = 0;
    // A session was started (the engine exists).
    virtual void sessionBegun() {}
    // The card preview is about to show something else than the claim box's card (the patterns):
    // the box is emptied, so that it never names a card that is not the one shown.
    void releaseClaim();
    // Point size of the main number display.
    virtual int displayPointSize() const = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Services& services_;
    print::CardPreview* preview_ = nullptr;

private:
    // What the session tells the window.
    void sessionStarted(bool resumed) override;
    void countChanged(int count) override;
    void numberCalled(int number) override;
    void numberShown(int number) override;
    void winnersChanged() override;
    void showPlaying();
    // Auto-call: what it reads of the session and the windows; asks whether to call now (and
    // shows the answer).
    AutoCallState autoCallState() const;
    bool pollAutoCall();
    void showAutoCall();

    void Onshowfrm();
    void AffichageLbRes(int number);
    void MajCtrlTir();
    void endNumber();
    void RedimStrGrd();
    void RedimStrGrd2();
    void openFullBoard();
    void changeBoardFont(int delta);
    void bindChoice(QRadioButton* yes, QRadioButton* no, const char* key);
    void setChoice(QRadioButton* yes, QRadioButton* no, const char* key);
    bool choice(const char* key) const;
    // The "Show" / "Hide" buttons: the lists, and the choice kept for the next sessions.
    void chooseResultsShown(bool shown);
    void enterSoundChoice();
    // Tells, once a session, that no audio output exists when the machine has none.
    void tellSilence();
    void testSound();
    void leaveSoundChoice();
    void startDrumRoll();
    void speak(int number);
    void showClaim();
    void claimEdited();
    void drawCardPreview(const std::string& cardText);
    void fillHallScreens();
    void fillInterfaces();
    void showPhones();
    void openHallDisplay();
    void reopenHallDisplay();
    bool SortiTirage();
    // The results table, then the winners of that part (and, at the end, the withdrawals).
    void showResultsTable(const ResultsFile& results, std::size_t part, bool atEnd);
    std::string soundsFolder() const;

    BallKind kind_;
    std::unique_ptr<DrawSession> session_;
    bool silenceTold_ = false;  // the missing audio output was told in this session
    bool sizesReady_ = false;
    bool drawHadFocus_ = false;
    bool fullScreenShown_ = false;  // the number went to the full-screen page
    PreviewRunner previewRunner_;
    FileOpener opener_;

    QStackedWidget* pages_ = nullptr;
    QWidget* pageMain_ = nullptr;
    QWidget* pageNumber_ = nullptr;
    QWidget* pageBoard_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* panel3_ = nullptr;
    QWidget* boardStrip_ = nullptr;
    QWidget* boardPanel2_ = nullptr;
    Flashboard* board_ = nullptr;
    Flashboard* board2_ = nullptr;
    NumberDisplay* display_ = nullptr;
    NumberDisplay* displayFull_ = nullptr;
    NumberDisplay* shownDisplay_ = nullptr;  // the display the last number went to: the hall copies it
    QListView* drawnList_ = nullptr;
    TextListModel* drawnModel_ = nullptr;
    QLabel* drawnTitle_ = nullptr;
    QPushButton *btnFullBoard_ = nullptr, *btnPlus_ = nullptr, *btnMinus_ = nullptr, *btnBack_ = nullptr;
    QPushButton *btnDraw_ = nullptr, *btnExit_ = nullptr, *btnShow_ = nullptr, *btnHide_ = nullptr;
    QPushButton *btnSoundChoice_ = nullptr, *btnSoundBack_ = nullptr, *btnSoundTest_ = nullptr;
    QComboBox* soundList_ = nullptr;
    QGroupBox *gbDisplay_ = nullptr, *gbAnim_ = nullptr, *gbFull_ = nullptr, *gbSoundAnim_ = nullptr;
    QGroupBox *gbSound_ = nullptr, *gbVoice_ = nullptr, *gbResults_ = nullptr;
    QRadioButton *rbAnimYes_ = nullptr, *rbAnimNo_ = nullptr, *rbFullYes_ = nullptr, *rbFullNo_ = nullptr;
    QRadioButton *rbSoundYes_ = nullptr, *rbSoundNo_ = nullptr, *rbVoiceYes_ = nullptr, *rbVoiceNo_ = nullptr;
    QLabel *lastCaption_ = nullptr, *countCaption_ = nullptr, *countValue_ = nullptr;
    StatusLabel* lastValue_ = nullptr;  // the last number, announced once when it is shown
    int boardFont_ = 18;

    ClaimCheckBox* claimBox_ = nullptr;
    // The part and stage being played, the winners log, the next part.
    QWidget* gbWinners_ = nullptr;
    QTabWidget* claimTabs_ = nullptr;
    QLabel* playing_ = nullptr;
    QLabel* winnersTitle_ = nullptr;
    QListView* winnersList_ = nullptr;
    TextListModel* winnersModel_ = nullptr;
    QPushButton* btnNextPart_ = nullptr;

    // Hall display and its screen choice.
    HallDisplay* hall_ = nullptr;
    QGroupBox* gbHall_ = nullptr;
    QLabel* hallScreenLabel_ = nullptr;
    QComboBox* hallScreens_ = nullptr;
    QPushButton* btnHall_ = nullptr;
    ScreenSource screens_;
    bool reopenHall_ = false;  // a resumed session opens the hall display once the window is up

    // Auto-call.
    AutoCall autoCall_;
    bool autoCallPaused_ = false;  // paused by the operator in this session
    QTimer* autoTimer_ = nullptr;
    QGroupBox* gbAutoCall_ = nullptr;
    QPushButton* btnAutoCall_ = nullptr;
    QLabel* autoSecondsLabel_ = nullptr;
    QSpinBox* autoSeconds_ = nullptr;
    QLabel* autoStatus_ = nullptr;
    // Players' screens.
    QWidget* gbPhones_ = nullptr;
    QCheckBox* cbPhones_ = nullptr;
    QLabel* phonesNetLabel_ = nullptr;
    QComboBox* phonesNets_ = nullptr;
    QLabel* phonesPortLabel_ = nullptr;
    QSpinBox* phonesPort_ = nullptr;
    QLabel* phonesAddress_ = nullptr;
    FollowerQr* phonesQr_ = nullptr;
    QLabel* phonesCount_ = nullptr;
    InterfaceSource interfaces_;
    std::unique_ptr<FollowerServer> phones_;  // follows session_: declared after it, goes before it
    QString phonesUrl_;                       // the page's address phones_ listens at
};

}  // namespace qv::draw
