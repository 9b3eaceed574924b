#include "draw/AutoCall.h"

#include <algorithm>

#include "app/Helpers.h"

namespace qv::draw {

int AutoCall::clampSeconds(int seconds) {
    return std::clamp(seconds, kMinSeconds, kMaxSeconds);
}

int AutoCall::storedSeconds(const std::string& text) {
    const std::optional<long long> v = StrToIntOpt(Trim(text));
    if (!v) return kDefaultSeconds;
    return static_cast<int>(std::clamp<long long>(*v, kMinSeconds, kMaxSeconds));
}

AutoCall::AutoCall(Clock& clock, int seconds) : clock_(clock), seconds_(clampSeconds(seconds)) {}

void AutoCall::setSeconds(int seconds) {
    seconds_ = clampSeconds(seconds);
}

// The stops come first: a part over stops it even while its last number is still on screen.
AutoCallHold AutoCall::holdOf(const AutoCallState& state) {
    if (!state.session) return AutoCallHold::NoSession;
    if (state.partOver || state.drumEmpty) return AutoCallHold::PartOver;
    if (state.claim) return AutoCallHold::Claim;
    if (state.win) return AutoCallHold::Win;
    if (state.question) return AutoCallHold::Question;
    if (state.busy) return AutoCallHold::Busy;
    return AutoCallHold::None;
}

bool AutoCall::start(const AutoCallState& state) {
    hold_ = holdOf(state);
    running_ = hold_ != AutoCallHold::NoSession && hold_ != AutoCallHold::PartOver;
    return running_;
}

void AutoCall::pause() {
    running_ = false;
    hold_ = AutoCallHold::Off;
}

void AutoCall::numberEnded() {
    from_ = clock_.tickMs();
}

bool AutoCall::poll(const AutoCallState& state) {
    if (!running_) return false;
    const AutoCallHold h = holdOf(state);
    if (h == AutoCallHold::NoSession || h == AutoCallHold::PartOver) {
        running_ = false;
        hold_ = h;
        return false;
    }
    const std::int64_t now = clock_.tickMs();
    if (h != AutoCallHold::None) {
        hold_ = h;
        return false;
    }
    // A claim, a win or a question just ended: the hall gets a whole interval before the next
    // number. (A number's end is told by numberEnded.)
    if (hold_ == AutoCallHold::Claim || hold_ == AutoCallHold::Win || hold_ == AutoCallHold::Question) from_ = now;
    hold_ = AutoCallHold::None;
    if (from_ && now - *from_ < intervalMs()) return false;
    from_ = now;  // asked once: the number's end restarts the count
    return true;
}

}  // namespace qv::draw
