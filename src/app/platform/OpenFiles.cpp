/*
 * Raises the soft limit on open files towards the wanted count, never above the hard limit, and
 * returns the limit then in force, capped to INT_MAX. If the current limit cannot be read it
 * returns 0. Off Unix it returns INT_MAX without asking the system.
 */
#include "app/platform/OpenFiles.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace qv {

int raiseOpenFileLimit(int wanted) {
#ifdef Q_OS_UNIX
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur == RLIM_INFINITY) return INT_MAX;
    if (limit.rlim_cur < static_cast<rlim_t>(wanted)) {
        rlimit raised = limit;
        // With no hard ceiling the wanted count itself is asked for; otherwise the smaller of the
        // two, e.g. soft 1024, hard 4096, wanted 8192 asks for 4096.
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? static_cast<rlim_t>(wanted)
                                                          : std::min(limit.rlim_max, static_cast<rlim_t>(wanted));
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, INT_MAX));
#else
    // Windows sockets are not counted against a small per-process limit.
    Q_UNUSED(wanted);
    return INT_MAX;
#endif
}

}  // namespace qv
