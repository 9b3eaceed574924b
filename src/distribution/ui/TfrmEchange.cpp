/*
 * Dialog that moves a game's cards between the in-play list and the out-of-play list, and starts
 * the draw. FormShow fills the texts and the game combo, then calls ComboBox1Change. That call
 * loads the chosen game file into lists_, shows both lists through their CardSelection objects,
 * and uses the result of RechercheTypeTir to choose the 75-ball or 90-ball presentation. moveCards
 * confirms with the user and then runs lists_.move inside runBusy. startDraw builds a DrawRequest
 * from the in-play cards, the chosen patterns, the game's programme and the redraw rule, and
 * passes it to launcher_. The settings InfEchange, RedrawRule and SaleDesk-style keys are read and
 * written along the way.
 */
#include "distribution/ui/TfrmEchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/CardSeries.h"
#include "app/Clock.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/Texts.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"
#include "distribution/ui/TfrmProgramme.h"
#include "draw/PatternEditor.h"
#include "draw/PatternStore.h"
#include "draw/ProgrammeFile.h"
#include "draw/ui/CardNumberList.h"
#include "draw/ui/TFrmPat.h"

namespace qv::distribution {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The first entry of each pattern combo. chosenPattern treats it as no pattern.
constexpr const char* kNone = "(None)";

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    ignoreTyping(c);
    return c;
}

QPushButton* button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // With auto-default off, Return in a range or series box does not press a move or start
    // button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmEchange::TfrmEchange(Services& services, QWidget* parent, DrawLauncher launcher)
    : BusyDialog(Fill::EachOpening, parent), s_(services), launcher_(std::move(launcher)) {
    setObjectName("frmEchange");
    auto* top = new QVBoxLayout(this);

    // The game.
    auto* grpGame = new QGroupBox(this);
    grpGame->setObjectName("GroupBox1");
    auto* gl = new QHBoxLayout(grpGame);
    games_ = combo(grpGame, "ComboBox1");
    games_->setMinimumContentsLength(30);
    games_->setAccessibleName(QString::fromStdString(Lgn(689)));
    lblType_ = new QLabel(grpGame);
    lblType_->setObjectName("lblType");
    lblType_->hide();
    gl->addWidget(games_, 1);
    gl->addWidget(lblType_);
    top->addWidget(grpGame);

    // The two lists, each with its count and its range and series boxes, the move buttons between.
    auto* lists = new QHBoxLayout;
    top->addLayout(lists, 1);
    // Builds one list column. firstEdit is the number of the first EditN, so the column fills
    // edits_[firstEdit-1] to edits_[firstEdit+1]. Side 0 gives Edit1–Edit3 and Label3–Label5, and
    // side 1 gives Edit4–Edit6 and Label6–Label8. The tuple is unpacked with std::tie.
    auto side = [&](const char* group, const char* view, const char* countGroup, const char* countLabel, int firstEdit,
                    int firstLabel, int side) {
        auto* g = new QGroupBox(this);
        g->setObjectName(group);
        // Wide enough for the selection caption of thousands of cards, so the window keeps its
        // size while the caption changes.
        g->setMinimumWidth(300);
        auto* l = new QVBoxLayout(g);
        auto* v = new QListView(g);
        v->setObjectName(view);
        v->setMinimumSize(120, 220);
        l->addWidget(v, 1);
        auto* cg = new QGroupBox(g);
        cg->setObjectName(countGroup);
        auto* cl = new QHBoxLayout(cg);
        auto* count = new QLabel(cg);
        count->setObjectName(countLabel);
        count->setAlignment(Qt::AlignCenter);
        cl->addWidget(count);
        l->addWidget(cg);
        auto* rl = new QGridLayout;
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(g);
            e->setObjectName(QString("Edit%1").arg(firstEdit + i));
            // Card numbers have at most five digits: ten characters for a bound, 250 for a series.
            e->setMaxLength(i < 2 ? 10 : 250);
            // Each side keeps its boxes in the order from, to, series, which is the order the
            // CardSelection constructors below expect.
            edits_[firstEdit - 1 + i] = e;
        }
        auto* from = new QLabel(g);
        from->setObjectName(QString("Label%1").arg(firstLabel));
        from->setBuddy(edits_[firstEdit - 1]);
        auto* to = new QLabel(QStringLiteral("-"), g);
        to->setObjectName(QString("Label%1").arg(firstLabel + 1));
        to->setBuddy(edits_[firstEdit]);
        auto* series = new QLabel(g);
        series->setObjectName(QString("Label%1").arg(firstLabel + 2));
        series->setBuddy(edits_[firstEdit + 1]);
        // The dash labels are Label4 and Label7. FormShow skips them when it sets the range text,
        // so they keep "-".
        rangeLabels_[2 * side] = from;
        rangeLabels_[2 * side + 1] = to;
        seriesLabels_[side] = series;
        rl->addWidget(from, 0, 0);
        rl->addWidget(edits_[firstEdit - 1], 0, 1);
        rl->addWidget(to, 0, 2);
        rl->addWidget(edits_[firstEdit], 0, 3);
        rl->addWidget(series, 1, 0);
        rl->addWidget(edits_[firstEdit + 1], 1, 1, 1, 3);
        // What is wrong with a series that cannot be read.
        seriesProblems_[side] = new QLabel(g);
        seriesProblems_[side]->setObjectName(QString("LabelSeriesProblem%1").arg(side + 1));
        rl->addWidget(seriesProblems_[side], 2, 0, 1, 4);
        l->addLayout(rl);
        return std::make_tuple(g, v, cg, count);
    };
    // Side 0 is the in-play list, and its boxes edits_[0..2] go to inSel_.
    std::tie(grpIn_, inView_, grpInCount_, inCount_) = side("GroupBox2", "ListBox1", "GroupBox3", "Label1", 1, 3, 0);
    auto* middle = new QVBoxLayout;
    btnOut_ = button(this, "Button1");
    btnIn_ = button(this, "Button2");
    middle->addStretch();
    middle->addWidget(btnOut_);
    middle->addWidget(btnIn_);
    middle->addStretch();
    std::tie(grpOut_, outView_, grpOutCount_, outCount_) =
        side("GroupBox4", "ListBox2", "GroupBox5", "Label2", 4, 6, 1);
    lists->addWidget(grpIn_, 1);
    lists->addLayout(middle);
    lists->addWidget(grpOut_, 1);

    inModel_ = new draw::CardNumberModel(this);
    outModel_ = new draw::CardNumberModel(this);
    // Each CardSelection ties its view, model and three boxes together and reports the selected
    // count through selectionChanged.
    inSel_ = new draw::CardSelection(inView_, inModel_, edits_[0], edits_[1], edits_[2], this);
    outSel_ = new draw::CardSelection(outView_, outModel_, edits_[3], edits_[4], edits_[5], this);
    inSel_->showProblemsIn(seriesProblems_[0]);
    outSel_->showProblemsIn(seriesProblems_[1]);

    // The evening: the redraw rule and the programme of the chosen game.
    auto* evening = new QHBoxLayout;
    top->addLayout(evening);
    redraw_ = new QCheckBox(this);
    redraw_->setObjectName("CheckRedraw");
    btnProgramme_ = button(this, "btnProgramme");
    evening->addWidget(redraw_);
    evening->addStretch();
    evening->addWidget(btnProgramme_);

    // The change mode, the patterns and the actions.
    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    grpMode_ = new QGroupBox(this);
    grpMode_->setObjectName("GroupBox6");
    auto* ml = new QVBoxLayout(grpMode_);
    rbThisDraw_ = new QRadioButton(grpMode_);
    rbThisDraw_->setObjectName("RadioButton1");
    rbPermanent_ = new QRadioButton(grpMode_);
    rbPermanent_->setObjectName("RadioButton2");
    ml->addWidget(rbThisDraw_);
    ml->addWidget(rbPermanent_);
    bottom->addWidget(grpMode_, 1);

    grpPatterns_ = new QGroupBox("Winning Patterns", this);
    grpPatterns_->setObjectName("GroupBox7");
    auto* pl = new QGridLayout(grpPatterns_);
    patternA_ = combo(grpPatterns_, "ComboBoxPatternA");
    patternB_ = combo(grpPatterns_, "ComboBoxPatternB");
    for (QComboBox* c : {patternA_, patternB_}) c->setMinimumContentsLength(20);  // names hold 20 characters
    auto* la = new QLabel("Pattern &A", grpPatterns_);
    la->setBuddy(patternA_);
    patternA_->setAccessibleName("Pattern A");  // a list is read by its name, not by the pattern shown
    auto* lb = new QLabel("Pattern &B", grpPatterns_);
    lb->setBuddy(patternB_);
    patternB_->setAccessibleName("Pattern B");
    pl->addWidget(la, 0, 0);
    pl->addWidget(patternA_, 0, 1);
    pl->addWidget(lb, 1, 0);
    pl->addWidget(patternB_, 1, 1);
    btnPatterns_ = button(grpPatterns_, "btnPatterns");
    btnPatterns_->setText("Patterns");
    pl->addWidget(btnPatterns_, 0, 2, 2, 1);
    bottom->addWidget(grpPatterns_, 1);

    auto* actions = new QVBoxLayout;
    btnStart75_ = button(this, "Button3");
    btnStart90_ = button(this, "Button4");
    for (auto* b : {btnStart75_, btnStart90_}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // Both start buttons run the same draw. presentation shows only one of them at a time.
        b->setMinimumHeight(40);
    }
    auto* small = new QHBoxLayout;
    btnHelp_ = button(this, "Button5");
    btnInfos_ = button(this, "Button6");
    small->addWidget(btnHelp_);
    small->addWidget(btnInfos_);
    actions->addWidget(btnStart75_);
    actions->addWidget(btnStart90_);
    actions->addLayout(small);
    bottom->addLayout(actions);

    // activated fires only on a user's choice. The setCurrentIndex in ComboBox1Change therefore
    // does not call this again.
    connect(games_, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(rbThisDraw_, &QRadioButton::toggled, this, [this](bool on) {
        // The stored InfEchange value is what moveCards reads as the change mode.
        if (on) s_.settings.write("InfEchange", "T");
    });
    connect(rbPermanent_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) s_.settings.write("InfEchange", "P");
    });
    connect(inSel_, &draw::CardSelection::selectionChanged, this,
            [this](int n) { grpIn_->setTitle(lgnText(349) + QString::number(n) + lgnText(350)); });
    connect(outSel_, &draw::CardSelection::selectionChanged, this,
            [this](int n) { grpOut_->setTitle(lgnText(351) + QString::number(n) + lgnText(350)); });
    connect(btnOut_, &QPushButton::clicked, this, [this] { moveCards(MoveDirection::Out); });
    connect(btnIn_, &QPushButton::clicked, this, [this] { moveCards(MoveDirection::In); });
    connect(btnStart75_, &QPushButton::clicked, this, [this] { startDraw(); });
    connect(btnStart90_, &QPushButton::clicked, this, [this] { startDraw(); });
    connect(btnHelp_, &QPushButton::clicked, this, [this] { s_.messages.plain(seriesHelpText()); });
    connect(btnInfos_, &QPushButton::clicked, this,
            [this] { s_.messages.infoBox(Lgn(302), Lgn(346) + "\r" + Lgn(347)); });
    connect(btnPatterns_, &QPushButton::clicked, this, [this] { PatternsClick(); });
    connect(btnProgramme_, &QPushButton::clicked, this, [this] { ProgrammeClick(); });
    connect(redraw_, &QCheckBox::toggled, this, [this](bool on) { s_.settings.writeYesNo("RedrawRule", on); });
}

void TfrmEchange::MajCaption(int inPlaySelected, int outSelected) {
    // A negative count shows the plain list name with no selection count. showLists passes -1.
    grpIn_->setTitle(inPlaySelected < 0 ? lgnText(89) : lgnText(349) + QString::number(inPlaySelected) + lgnText(350));
    grpOut_->setTitle(outSelected < 0 ? lgnText(94) : lgnText(351) + QString::number(outSelected) + lgnText(350));
}

void TfrmEchange::FormShow() {
    patternA_->clear();
    patternB_->clear();
    setWindowTitle(lgnText(87));
    findChild<QGroupBox*>("GroupBox1")->setTitle(lgnText(88));
    MajCaption(-1, -1);
    grpInCount_->setTitle(lgnText(90));
    grpOutCount_->setTitle(lgnText(95));
    inView_->setAccessibleName(lgnText(89));
    outView_->setAccessibleName(lgnText(94));
    for (QLabel* l : rangeLabels_)
        if (l->objectName() != "Label4" && l->objectName() != "Label7") l->setText(lgnText(91));
    for (QLabel* l : seriesLabels_) l->setText(lgnText(92));
    btnOut_->setText(lgnText(93));
    btnIn_->setText(lgnText(96));
    grpMode_->setTitle(lgnText(97));
    rbThisDraw_->setText(lgnText(98));
    rbPermanent_->setText(lgnText(99));
    btnStart75_->setText(lgnText(100));
    btnStart90_->setText(lgnText(100));
    btnHelp_->setText(lgnText(101));
    btnInfos_->setText(lgnText(102));
    // Each box says which list and which end: "Range" twice, or "-", does not.
    for (int side = 0; side < 2; ++side) {
        const std::string list = Lgn(side == 0 ? 89 : 94);
        for (int i = 0; i < 3; ++i)
            edits_[3 * side + i]->setAccessibleName(QString::fromStdString(LgnWith(1174 + i, list)));
    }
    btnProgramme_->setText(lgnText(880));
    // Stays off until a game file is found in ComboBox1Change.
    btnProgramme_->setEnabled(false);
    redraw_->setText(lgnText(881));
    {
        const QSignalBlocker quiet(redraw_);  // shown as stored, not written again
        redraw_->setChecked(s_.settings.readOr("RedrawRule") != "N");
    }

    games_->clear();
    const std::string folder = dataFoldersUnder(s_.shell.localAppDataFolder()).cards;
    // With no cards folder, the dialog shows the 90-ball presentation with an empty game combo and
    // reports the problem.
    if (!isDirectory(folder)) {
        is75_ = false;
        presentation();
        s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
        return;
    }
    const std::vector<std::string> games = listGames(folder);
    // The preselected row comes from the stored ClicLB value.
    fillGames(games_, games, preselectRow(games, s_.settings.read("ClicLB")));

    if (changeModeOf(s_.settings.read("InfEchange")) == ChangeMode::Permanent) {
        rbPermanent_->setChecked(true);
    } else {
        rbThisDraw_->setChecked(true);
        // When the radio button was already checked, setChecked does not emit toggled. The
        // explicit write makes sure the setting always holds a known value.
        s_.settings.write("InfEchange", "T");
    }
    // Loads the preselected game, because filling the combo does not emit activated.
    ComboBox1Change();
}

bool TfrmEchange::gameFileExists() const {
    return isRegularFile(path_);
}

void TfrmEchange::ComboBox1Change() {
    // The presentation and lists are reset before loading, so a game that cannot be found leaves
    // the 90-ball view, empty lists and the programme button off.
    is75_ = false;
    presentation();
    btnProgramme_->setEnabled(false);
    lists_.clear();
    showLists();
    inSel_->resetBoxes(true);
    outSel_->resetBoxes(true);
    const std::string folder = dataFoldersUnder(s_.shell.localAppDataFolder()).cards;
    // With no row chosen, the path is empty, so gameFileExists fails.
    path_ = games_->currentIndex() < 0 ? std::string() : joinPath(folder, games_->currentText().toStdString());
    if (!gameFileExists()) {
        // setCurrentIndex does not emit activated, so this does not load the first game.
        if (games_->count() > 0) games_->setCurrentIndex(0);
        s_.messages.dialog(Lgn(0), Lgn(348), DlgType::Information, BtnOK);
        return;
    }
    loadLists();
    lblType_->setText(q(RechercheTypeTir(path_)));
    // The 75-ball choice depends only on the type text shown in lblType_.
    is75_ = is75Ball(lblType_->text().toStdString());
    presentation();
    btnProgramme_->setEnabled(true);
}

void TfrmEchange::loadLists() {
    try {
        // A load that fails leaves empty lists and shows a message. The lists are redrawn in both
        // cases.
        lists_.load(path_);
    } catch (const IoError&) {
        lists_.clear();
        s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
    }
    showLists();
}

void TfrmEchange::showLists() {
    inSel_->setCards(lists_.inPlay());
    outSel_->setCards(lists_.outOfPlay());
    inCount_->setText(QString::number(lists_.inPlay().size()));
    outCount_->setText(QString::number(lists_.outOfPlay().size()));
    // Redrawing the lists also resets both captions to the plain list names.
    MajCaption(-1, -1);
}

void TfrmEchange::presentation() {
    btnStart90_->setVisible(!is75_);
    btnStart75_->setVisible(is75_);
    grpPatterns_->setVisible(is75_);
    btnPatterns_->setVisible(is75_);
    if (!is75_) return;
    // A game's presentation starts with no pattern chosen; the editor's refill keeps the choices.
    patternA_->clear();
    patternB_->clear();
    fillPatternChoices();
}

void TfrmEchange::fillPatternChoices() {
    // The current choices are noted by record number, so the refill can reselect them.
    const auto keepA = chosenPattern(patternA_), keepB = chosenPattern(patternB_);
    const std::string local = s_.shell.localAppDataFolder();
    const bool folder = isDirectory(draw::patternFolderPath(local));
    std::vector<draw::PatternEntry> patterns;
    if (folder) {
        draw::CreaBaseMasque(draw::patternStorePath(local));
        patterns = draw::playablePatterns(draw::patternStorePath(local));
    }
    for (auto [box, keep] : {std::pair{patternA_, keepA}, std::pair{patternB_, keepB}}) {
        box->clear();
        box->addItem(kNone);
        for (const auto& p : patterns) {
            // The record number is stored as item data, and chosenPattern reads it back.
            box->addItem(q(p.name), p.recNo);
            // When the kept pattern is no longer offered, the box stays on kNone, which is current
            // after the first addItem.
            if (keep && *keep == p.recNo) box->setCurrentIndex(box->count() - 1);
        }
        // Without the pattern folder, each box offers only kNone and is disabled.
        box->setEnabled(folder);
    }
}

std::optional<std::int32_t> TfrmEchange::chosenPattern(const QComboBox* box) const {
    // Index 0, the kNone text, or missing item data all mean that no pattern is chosen.
    if (box->currentIndex() <= 0 || box->currentText() == kNone) return std::nullopt;
    const QVariant id = box->currentData();
    if (!id.isValid()) return std::nullopt;
    return id.toInt();
}

void TfrmEchange::moveCards(MoveDirection direction) {
    // Nothing moves while a busy run is in progress.
    if (busy()) return;
    if (!gameFileExists()) {
        s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
        return;
    }
    // Out moves the cards selected in the in-play list, and In moves those selected in the
    // out-of-play list.
    draw::CardSelection* sel = direction == MoveDirection::Out ? inSel_ : outSel_;
    // A non-empty refusal means the boxes do not give a usable selection. The refusal is shown and
    // nothing moves.
    if (const std::string refusal = sel->refusal(); !refusal.empty()) {
        s_.messages.infoBox(Lgn(302), LgnWith(1205, refusal));
        return;
    }
    const std::vector<std::size_t> rows = sel->selectedRows();
    if (lists_.source(direction).empty() || rows.empty()) {
        s_.messages.infoBox(Lgn(302), Lgn(314) + "\r" + Lgn(315));
        return;
    }
    const ChangeMode mode = changeModeOf(s_.settings.read("InfEchange"));
    std::string question = moveQuestion(direction, mode, rows.size());
    // Above kLargeSelection cards, the question gets an extra part built from the card numbers
    // being moved.
    if (rows.size() > kLargeSelection) {
        std::vector<std::string> moved;
        for (std::size_t r : rows) moved.push_back(sel->cards()[r]);
        question += "\r" + largeSelectionQuestion(moved);
    }
    // No is the default button, so pressing Return does not move the cards.
    if (s_.messages.dialog(Lgn(0), question, DlgType::Custom, BtnYes | BtnNo, BtnNo) == ResYes) {
        bool error = false;
        // The move runs inside runBusy with the pumped events, and only whether it reported an
        // error is kept.
        runBusy(s_.clock, s_.pumpEvents, [&](const PumpEvents& pumpEvents) {
            error = lists_.move(direction, rows, mode, opener_, pumpEvents).error.has_value();
        });
        if (error) s_.messages.dialog("", Lgn(311) + "\r" + Lgn(312), DlgType::Error, BtnOK);
    }
    // The lists are shown again with nothing selected: the boxes that made the old selection are
    // emptied with it.
    for (QLineEdit* e : edits_) e->clear();
    showLists();
}

void TfrmEchange::startDraw() {
    if (busy()) return;
    // Patterns are read only for a 75-ball game. A 90-ball draw never carries them.
    const std::optional<std::int32_t> a = is75_ ? chosenPattern(patternA_) : std::nullopt;
    const std::optional<std::int32_t> b = is75_ ? chosenPattern(patternB_) : std::nullopt;
    if (!gameFileExists()) return;
    std::vector<std::string> drawList;
    try {
        // The draw list is built from the game file and the in-play cards. A read error stops the
        // start after a message.
        drawList = buildDrawList(path_, lists_.inPlay());
    } catch (const IoError&) {
        s_.messages.infoBox(Lgn(302), Lgn(313) + "\r" + Lgn(312));
        return;
    }
    // With no card to draw, the draw does not start.
    if (drawList.empty()) {
        s_.messages.infoBox(Lgn(342), Lgn(340) + "\r" + Lgn(341));
        return;
    }
    draw::DrawRequest request =
        makeDrawRequest(path_, is75_, std::move(drawList), a, b, draw::patternStorePath(s_.shell.localAppDataFolder()));
    // The programme of the evening, when the game has one; one that cannot be read is played without,
    // when the organiser says so.
    const draw::GameProgramme evening =
        draw::programmeOfGame(path_, request.kind, request.patternA.has_value(), request.patternB.has_value());
    // When the programme has a problem, only a Yes lets the draw start, and it uses the programme
    // read as it is.
    if (!evening.problem.empty() && s_.messages.dialog(Lgn(0), evening.problem + "\r" + Lgn(899), DlgType::Warning,
                                                       BtnYes | BtnNo, BtnNo) != ResYes)
        return;
    request.programme = evening.programme;
    // The redraw rule sent is the checkbox's state, which is kept in the RedrawRule setting.
    request.redrawRule = redraw_->isChecked();
    // When no launcher is set, the request is built and then dropped.
    if (launcher_) launcher_(request);
}

void TfrmEchange::ProgrammeClick() {
    if (busy() || !gameFileExists()) return;
    // The programme editor gets the ball kind that matches the presentation and runs modally.
    TfrmProgramme editor(s_, path_, is75_ ? draw::BallKind::SeventyFive : draw::BallKind::Ninety, this);
    editor.exec();
}

void TfrmEchange::PatternsClick() {
    // The editor created at start-up when there is one, otherwise one for this opening.
    draw::TFrmPat* editor = nullptr;
    // Looks for a direct child of the parent named FrmPat.
    if (parentWidget()) editor = parentWidget()->findChild<draw::TFrmPat*>("FrmPat", Qt::FindDirectChildrenOnly);
    std::unique_ptr<draw::TFrmPat> own;
    if (!editor) {
        own = std::make_unique<draw::TFrmPat>(s_, this);
        editor = own.get();
    }
    // The connection lasts only while the editor runs. Each change refills the choices, and a
    // shared editor stops calling this dialog once it closes.
    const auto link = connect(editor, &draw::TFrmPat::patternsChanged, this, &TfrmEchange::fillPatternChoices);
    editor->exec();
    disconnect(link);
    // Opening the editor may have made the pattern folder: the choices are offered from now on.
    fillPatternChoices();
}

}  // namespace qv::distribution
