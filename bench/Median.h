#pragma once

#include <algorithm>
#include <vector>

// The middle of a set of runs: what the benchmarks report, since these machines are noisy.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
