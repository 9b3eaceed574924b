#pragma once
#include <cstdint>
#include <string>

namespace qv {

// Date and time texts in the user's formats, and a millisecond tick counter.
class Clock {
public:
    virtual ~Clock() = default;
    // Today's date in the system's short date format (e.g. "12/12/2026").
    virtual std::string shortDate() = 0;
    // Current date and time in the system's short formats (e.g. "12/12/2026 20:41:13").
    virtual std::string dateTime() = 0;
    // Current date and time as "ddd d mmm yyyy tt" in the user's locale (results file names).
    virtual std::string longDateTime() = 0;
    // Milliseconds from an arbitrary origin, never going back.
    virtual std::int64_t tickMs() = 0;
    // Sleeps about the given number of milliseconds.
    virtual void sleepMs(int ms) = 0;
};

}  // namespace qv
