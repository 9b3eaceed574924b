#pragma once
// What the players' phones see of the draw session: a compact state (the ball kind, the numbers
// called in their order, the part, stage and prize being played, the last confirmed win with its
// stage and card number, never a name) kept up to date as one more listener of the session, the
// answer for a card a player follows, and which request gets which answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/DrawSession.h"
#include "draw/FollowerHttp.h"

namespace qv::draw {

// Settings of the players' screens.
inline constexpr const char* kPhonesKey = "Phones";                    // switched on ("O") or off
inline constexpr const char* kPhonesPortKey = "PhonesPort";            // 8080
inline constexpr const char* kPhonesInterfaceKey = "PhonesInterface";  // the interface's name
inline constexpr const char* kPhonesMaxKey = "PhonesMax";              // connections at most: 2000
inline constexpr int kDefaultPhonesPort = 8080;
inline constexpr int kDefaultPhonesMax = 2000;

// A stored port, or the default for anything that is not one.
int followerPort(const std::string& setting);
// A stored maximum of connections (1 to 100 000), or the default.
int followerMaxConnections(const std::string& setting);

struct NetworkInterfaceInfo {
    std::string name;     // "wlan0"
    std::string address;  // "192.168.1.20"
    bool loopback = false;
};
// The interface to listen on: the one named by the setting, else the first that is not the loopback,
// else the first; nothing in an empty list.
std::optional<std::size_t> followerInterface(const std::vector<NetworkInterfaceInfo>& list, const std::string& setting);
// "wlan0 (192.168.1.20)" for the list.
std::string interfaceLabel(const NetworkInterfaceInfo& info);
// The page's address ("http://192.168.1.20:8080/"; an IPv6 address in brackets).
std::string followerUrl(const std::string& address, int port);

// Text made safe inside a JSON string written in an HTML page (quotes, controls and < > & escaped).
std::string jsonString(const std::string& text);

// The page with the edition's texts: "@LANG@" becomes "fr" or "en", "@TITLE@" the page title and
// "/*TEXTS*/null" the page's texts as a JSON object keyed by number.
std::string followerPage(const std::string& pageTemplate);

class FollowerFeed : private SessionListener {
public:
    // Follows the session from now on (what was called before is in the first state); `instance`
    // tells this feed's event ids from those of an earlier one.
    FollowerFeed(DrawSession& session, std::string instance);
    ~FollowerFeed() override;
    FollowerFeed(const FollowerFeed&) = delete;
    FollowerFeed& operator=(const FollowerFeed&) = delete;

    // Called after every change of the state (never for a change that leaves it as it was).
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // The state as one line of JSON, and its event id ("<instance>-<sequence>").
    const std::string& state() const { return state_; }
    std::string eventId() const;
    std::uint64_t sequence() const { return sequence_; }

    // The answer for a card a player follows: its cells and marks, the numbers it still needs for
    // the stage being played and a line saying so; or that it is not in play, or not a card number.
    std::string card(const std::string& typed) const;

    // What a parsed request gets (followerAnswer), a card lookup answered at once.
    using Answer = FollowerAnswer;
    Answer answer(const HttpRequest& request, const std::string& page) const;

private:
    void sessionStarted(bool resumed) override;
    void numberCalled(int number) override;
    void numberShown(int number) override;
    void winnersChanged() override;
    void winConfirmed(const WinnerEntry& entry) override;
    void sessionEnded(const ResultsFile& results) override;
    void rebuild();
    void indexCards();

    DrawSession& session_;
    std::string instance_;
    std::function<void()> changed_;
    std::string state_;
    std::uint64_t sequence_ = 0;
    bool ended_ = false;
    bool onItsWay_ = false;                                   // the last number called is not shown yet
    std::string win_;                                         // the last confirmed win as a JSON object, or empty
    std::unordered_map<std::string, std::size_t> cardIndex_;  // five digits -> position in play
};

}  // namespace qv::draw
