#include "CheckPool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// The cores this process may run on: fewer than the machine has under taskset or a container's
// limit, which the standard count does not see.
std::size_t UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

std::size_t CheckThreadsWorthUsing() {
    const std::size_t cores = UsableCores();
    return cores <= 1 ? 0 : std::min<std::size_t>(cores - 1, 5);
}
