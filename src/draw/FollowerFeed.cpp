/*
 * Turns a running draw into what phones following it see. Free functions read the follower
 * server's settings (port, connection cap, network interface), build its address and fill the page
 * template with the page texts as JSON. FollowerFeed listens to the DrawSession it is given and,
 * on each event it handles, rebuilds one JSON state; the sequence number goes up and changed_ is
 * called only when that text really differs. card answers a typed card number with its cells,
 * marks and what it still needs, and answer routes each HTTP request through followerAnswer with
 * the current state and event id.
 */
#include "draw/FollowerFeed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

#include "app/Edition.h"
#include "app/Texts.h"
#include "draw/CardDrawing.h"
#include "draw/ClaimCheck.h"

namespace qv::draw {

// ---- Settings and addresses ---------------------------------------------------------------------

namespace {
// Only plain digits, at most nine of them, so std::stol cannot overflow; empty text, signs or
// spaces give nothing, and "08080" gives 8080.
std::optional<long> number(const std::string& s) {
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stol(s);
}
}  // namespace

int followerPort(const std::string& setting) {
    const auto n = number(setting);
    // Anything unreadable or out of range falls back to the default: "0" and "70000" both give
    // kDefaultPhonesPort.
    return n && *n >= 1 && *n <= 65535 ? static_cast<int>(*n) : kDefaultPhonesPort;
}

int followerMaxConnections(const std::string& setting) {
    const auto n = number(setting);
    return n && *n >= 1 && *n <= 100000 ? static_cast<int>(*n) : kDefaultPhonesMax;
}

std::optional<std::size_t> followerInterface(const std::vector<NetworkInterfaceInfo>& list,
                                             const std::string& setting) {
    // The choice goes in this order: the interface named by the setting (an empty setting names
    // none), then the first one that is not loopback, then the first in the list.
    if (list.empty()) return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!setting.empty() && list[i].name == setting) return i;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].loopback) return i;
    return 0;
}

std::string interfaceLabel(const NetworkInterfaceInfo& info) {
    return info.name + " (" + info.address + ")";
}

std::string followerUrl(const std::string& address, int port) {
    const bool v6 = address.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port) + "/";
}

// ---- JSON and the page ---------------------------------------------------------------------------

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || ch == '<' || ch == '>' || ch == '&' || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {
constexpr int kFirstPageText = 1007, kLastPageText = 1029;

void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

// Escapes text for HTML, quotes included, so it can also stand inside an attribute.
std::string htmlText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}
}  // namespace

std::string followerPage(const std::string& pageTemplate) {
    std::string texts = "{";
    for (int n = kFirstPageText; n <= kLastPageText; ++n) {
        if (n > kFirstPageText) texts += ",";
        texts += "\"" + std::to_string(n) + "\":" + jsonString(Lgn(n));
    }
    texts += "}";
    std::string page = pageTemplate;
    replaceAll(page, "@LANG@", edition().french() ? "fr" : "en");
    replaceAll(page, "@TITLE@", htmlText(Lgn(1021)));
    replaceAll(page, "/*TEXTS*/null", texts);
    return page;
}

// ---- The feed ------------------------------------------------------------------------------------

FollowerFeed::FollowerFeed(DrawSession& session, std::string instance)
    : session_(session), instance_(std::move(instance)) {
    // The last win confirmed in the part being played, if any.
    for (const WinnerEntry& w : session_.winners())
        if (w.claim == WinnerEntry::Claim::Confirmed && w.part == static_cast<int>(session_.partIndex()))
            winConfirmed(w);
    // The loop above replays this part's confirmed wins in log order, so win_ ends on the last
    // one. The listener is added only once the state is built.
    indexCards();
    rebuild();
    session_.addListener(this);
}

FollowerFeed::~FollowerFeed() {
    // Removes itself before it goes, as DrawSession requires of listeners.
    session_.removeListener(this);
}

std::string FollowerFeed::eventId() const {
    // Changes only when rebuild finds a new state, so phones can tell a new event from a repeated
    // one.
    return instance_ + "-" + std::to_string(sequence_);
}

void FollowerFeed::indexCards() {
    cardIndex_.clear();
    const std::vector<std::string>& cards = session_.cardsInPlay();
    cardIndex_.reserve(cards.size());
    // The key is the card text up to its first comma (the whole text when there is none). For a
    // duplicate key emplace keeps the first card's index.
    for (std::size_t i = 0; i < cards.size(); ++i) cardIndex_.emplace(cards[i].substr(0, cards[i].find(',')), i);
}

void FollowerFeed::sessionStarted(bool) {
    // A new session or the next part: the end flag, the number on its way and the last confirmed
    // win no longer hold, and the cards are indexed again.
    ended_ = false;
    onItsWay_ = false;
    win_.clear();
    indexCards();
    rebuild();
}

void FollowerFeed::numberCalled(int) {
    // No rebuild here: the number reaches the phones only at numberShown, once the hall shows it.
    onItsWay_ = true;
}

void FollowerFeed::numberShown(int) {
    onItsWay_ = false;
    rebuild();
}

void FollowerFeed::winnersChanged() {
    rebuild();
}

void FollowerFeed::winConfirmed(const WinnerEntry& entry) {
    win_ = "{\"stage\":" + jsonString(stageName(entry.stage)) + ",\"card\":" + jsonString(shownCardNumber(entry.card)) +
           "}";
    rebuild();
}

void FollowerFeed::sessionEnded(const ResultsFile&) {
    ended_ = true;
    rebuild();
}

void FollowerFeed::rebuild() {
    std::string s = "{\"kind\":";
    // A state looks like
    // {"kind":90,"started":true,"over":false,"calls":[12,5],"playing":"…","win":null}.
    s += session_.kind() == BallKind::Ninety ? "90" : "75";
    s += ",\"started\":";
    s += session_.started() ? "true" : "false";
    s += ",\"over\":";
    s += ended_ ? "true" : "false";
    s += ",\"calls\":[";
    // A number is the phones' once it is shown in the hall: one on its way is left out.
    const std::vector<int>& calls = session_.callOrder();
    // With calls 12, 5, 40 and 40 on its way, shown is 2 and the phones get [12,5].
    const std::size_t shown = calls.size() - (onItsWay_ && !calls.empty() ? 1 : 0);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i) s += ",";
        s += std::to_string(calls[i]);
    }
    s += "],\"playing\":" + jsonString(session_.playingText());
    s += ",\"win\":" + (win_.empty() ? std::string("null") : win_);
    s += "}";
    // An unchanged state bumps nothing and calls no one, so events that change nothing visible
    // send nothing.
    if (s == state_) return;
    state_ = std::move(s);
    ++sequence_;
    if (changed_) changed_();
}

// ---- A followed card -----------------------------------------------------------------------------

namespace {

// The marks a 90-ball card still needs for `lines` rows of five (the fullest rows first).
int needed90(const std::vector<std::string>& items, int lines) {
    // items[0] is the card number and cells 1 to 27 follow, cell k falling in row k % 3. The
    // fullest rows count first: marks per row {4,5,2} sort to {5,4,2}, and two lines need 0 + 1 =
    // 1.
    std::array<int, 3> rows{};
    for (int k = 0; k < 27 && k + 1 < static_cast<int>(items.size()); ++k)
        if (items[static_cast<std::size_t>(k + 1)] == "VV") ++rows[static_cast<std::size_t>(k % 3)];
    std::sort(rows.begin(), rows.end(), std::greater<>());
    int needed = 0;
    for (int r = 0; r < lines; ++r) needed += std::max(0, 5 - rows[static_cast<std::size_t>(r)]);
    return needed;
}

std::string cardAnswer(const std::string& status, const std::string& card, const std::string& text) {
    return "{\"status\":" + jsonString(status) + ",\"card\":" + jsonString(card) + ",\"text\":" + jsonString(text) +
           "}";
}

}  // namespace

std::string FollowerFeed::card(const std::string& typed) const {
    const auto id = claimedCardId(typed);
    // Text that claimedCardId cannot read as a card number gets the "bad" status. A card without
    // an engine, not in the index or not checked gets "out".
    if (!id) return cardAnswer("bad", "", Lgn(1018));
    const std::string shown = shownCardNumber(*id);
    const DrawEngine* engine = session_.engine();
    const auto found = cardIndex_.find(*id);
    if (!engine || found == cardIndex_.end()) return cardAnswer("out", shown, LgnWith(1014, shown));
    const ClaimVerdict v = checkCardAt(*engine, session_.cardsInPlay(), session_.callOrder(), found->second);
    if (v.status != ClaimVerdict::Status::Checked) return cardAnswer("out", shown, LgnWith(1014, shown));

    // The cells as printed (0 blank, -1 the free centre) and the engine's marks on them.
    const BallKind kind = engine->kind();
    const std::vector<std::string> original = cardItems(session_.cardsInPlay()[v.index]);
    const std::vector<std::string> now = cardItems(engine->CardsInPlay()[v.index]);
    const int cells = kind == BallKind::Ninety ? 27 : 25;
    std::string numbers, marks;
    for (int k = 0; k < cells; ++k) {
        const auto i = static_cast<std::size_t>(k + 1);
        const std::string cell = i < original.size() ? original[i] : std::string();
        int n = 0;
        // "ZZ" is the free centre (-1), two digits give the number, and anything else is a blank
        // (0). Only numbered cells marked "VV" in the engine's text count as marked.
        if (cell == "ZZ")
            n = -1;
        else if (cell.size() == 2 && cell[0] >= '0' && cell[0] <= '9' && cell[1] >= '0' && cell[1] <= '9')
            n = (cell[0] - '0') * 10 + (cell[1] - '0');
        if (k) numbers += ",", marks += ",";
        numbers += std::to_string(n);
        marks += n > 0 && i < now.size() && now[i] == "VV" ? "1" : "0";
    }

    // What it still needs for the stage being played. A card that won a stage with the last number
    // shown says so at once, and so does every card about the stage that ended the part.
    int needs = -1;
    std::string stage;
    std::optional<ProgrammeStage> playing = session_.stage();
    // Leaves out a number on its way, as rebuild does, so the answer matches the calls the phones
    // hold.
    const int shownCalls = static_cast<int>(session_.callOrder().size()) - (onItsWay_ ? 1 : 0);
    std::optional<ProgrammeStage> ended;  // the last stage reached with a number shown
    for (const PrizeReached& p : session_.prizes()) {
        if (p.called > shownCalls) continue;
        ended = ProgrammeStage{p.stage, {}};
        // ended follows the last stage reached with a shown number. When this card is among those
        // that reached a stage on the last shown number, that stage is reported instead of the
        // next one.
        if (p.called == shownCalls && std::find(p.cards.begin(), p.cards.end(), *id) != p.cards.end()) playing = ended;
    }
    // Once the part is over and no stage is left, the stage that ended it is reported.
    if (!playing) playing = ended;
    if (playing) {
        stage = stageName(playing->stage);
        switch (playing->stage) {
            case PrizeStage::Line:
                needs = needed90(now, 1);
                break;
            case PrizeStage::TwoLines:
                needs = needed90(now, 2);
                break;
            case PrizeStage::FullCard:
                needs = needed90(now, 3);
                break;
            case PrizeStage::CoverAll:
                needs = v.coverAll.missing;
                break;
            case PrizeStage::PatternA:
            case PrizeStage::PatternB: {
                // PatternB's verdict sits second only when the engine also holds PatternA;
                // otherwise it is the only one.
                const std::size_t at = playing->stage == PrizeStage::PatternB && engine->PatternA() ? 1 : 0;
                if (at < v.patterns.size()) needs = v.patterns[at].missing;
                break;
            }
        }
    }
    std::string text;
    // A win the operator has not confirmed yet is to be checked.
    const auto confirmed = [&] {
        const auto& log = session_.winners();
        return std::any_of(log.begin(), log.end(), [&](const WinnerEntry& w) {
            return w.part == static_cast<int>(session_.partIndex()) && w.stage == playing->stage && w.card == *id &&
                   w.claim == WinnerEntry::Claim::Confirmed;
        });
    };
    // needs is 0 only when a stage was found, so confirmed, which reads playing, runs only then.
    // needs of -1 (no stage) leaves the text empty.
    if (needs == 0 && !confirmed())
        text = LgnWith(1064, stage);
    else if (needs == 0)
        text = LgnWith(1017, stage);
    else if (needs == 1)
        text = LgnWith(1016, stage);
    else if (needs > 1)
        text = LgnWith(1015, std::to_string(needs), stage);

    std::string s = "{\"status\":\"play\",\"card\":" + jsonString(shown);
    s += ",\"kind\":";
    s += kind == BallKind::Ninety ? "90" : "75";
    s += ",\"cells\":[" + numbers + "],\"marks\":[" + marks + "],\"stage\":" + jsonString(stage);
    s += ",\"needs\":" + std::to_string(needs) + ",\"text\":" + jsonString(text) + "}";
    return s;
}

// ---- Requests ------------------------------------------------------------------------------------

FollowerFeed::Answer FollowerFeed::answer(const HttpRequest& request, const std::string& page) const {
    // followerAnswer decides what the request gets; when it names a card, the bytes are replaced
    // by that card's JSON answer, and the request's keep-alive is passed on.
    Answer a = followerAnswer(request, page, state_, eventId());
    if (a.card) a.bytes = jsonResponse(card(*a.card), request.keepAlive);
    return a;
}

}  // namespace qv::draw
