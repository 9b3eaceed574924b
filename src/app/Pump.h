#pragma once
#include <functional>

namespace qv {

// Lets the interface process pending events. Long loops call it once per item so gauges move and
// windows repaint; the windows pass one that processes Qt events, tests pass a counter or nothing.
using PumpEvents = std::function<void()>;

inline void pump(const PumpEvents& p) {
    if (p) p();
}

}  // namespace qv
