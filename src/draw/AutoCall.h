#pragma once
// Auto-call: the draw calls a number by itself every few seconds. The interval counts from the end
// of the previous number (its voice and animation done), never from its start, so that a long
// animation never eats into the pause the players are given.
//
// While it runs, it holds without calling as long as something needs the operator or the hall: a
// claim being checked, a win shown on the hall display, a question on screen, a number still on its
// way. Once such a hold ends, a whole interval passes before the next number. When the part is over
// (every stage won: the full card, or CoverAll) it stops for good: the operator starts it again for
// the next part.
//
// Time comes from the clock's tick counter: whoever drives it (a timer in the window, a test) calls
// poll() as often as it likes and calls a number each time poll() says so.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Clock.h"

namespace qv::draw {

// What the session and the windows are doing now, as far as auto-call cares.
struct AutoCallState {
    bool session = false;    // a session is started
    bool busy = false;       // a number is on its way (display step, voice, animation)
    bool claim = false;      // a claim is being checked
    bool win = false;        // the hall display shows a confirmed win
    bool question = false;   // the operator is being asked something
    bool partOver = false;   // every stage of the part is won
    bool drumEmpty = false;  // every number is called
};

// Why auto-call does not call now.
enum class AutoCallHold {
    None,       // running: the next number comes when the interval is over
    Off,        // not started, or paused by the operator
    NoSession,  // nothing to call from (it stopped, or could not start)
    PartOver,   // the part is over, or the drum empty: it stopped (or could not start)
    Busy,       // a number is on its way
    Claim,      // a claim is being checked
    Win,        // the hall display shows a win
    Question,   // the operator is being asked something
};

class AutoCall {
public:
    static constexpr int kMinSeconds = 3;
    static constexpr int kMaxSeconds = 60;
    static constexpr int kDefaultSeconds = 8;

    // Seconds brought into [kMinSeconds, kMaxSeconds].
    static int clampSeconds(int seconds);
    // The stored interval: a whole number of seconds (clamped), the default for anything else.
    static int storedSeconds(const std::string& text);

    explicit AutoCall(Clock& clock, int seconds = kDefaultSeconds);

    int seconds() const { return seconds_; }
    // A new interval (clamped) applies to the number being waited for.
    void setSeconds(int seconds);

    bool running() const { return running_; }
    // Starts it. The first number comes at once, unless a number ended less than an interval ago:
    // then when the interval since that number is over. False, and stopped with the reason in
    // hold(), when there is no session or the part is over.
    bool start(const AutoCallState& state);
    // Paused by the operator.
    void pause();

    // A number ended (called by auto-call or not): the interval counts from now.
    void numberEnded();

    // True when a number is to be called now: running, nothing holds it, the interval is over.
    // The reason it does not call is then in hold(); a part over or a missing session stops it.
    bool poll(const AutoCallState& state);
    AutoCallHold hold() const { return hold_; }

private:
    static AutoCallHold holdOf(const AutoCallState& state);
    std::int64_t intervalMs() const { return std::int64_t{seconds_} * 1000; }

    Clock& clock_;
    int seconds_;
    bool running_ = false;
    AutoCallHold hold_ = AutoCallHold::Off;
    std::optional<std::int64_t> from_;  // where the interval counts from (a number's end, a hold's)
};

}  // namespace qv::draw
