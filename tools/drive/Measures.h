#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace brazemire::drive {

/// The value below which that share (0..1) of the values lies, nearest rank; 0 for none.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

/// The memory the process holds now, as the kernel counts its resident pages.
inline double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace brazemire::drive
