#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// The goals the benchmarks measure: each program prints one line for each goal, which
// bench/run.sh gathers at its end, so that the state of every goal shows at a glance.

// The bound a goal sets on the ratio of our figure to the reference's.
struct AtMost {
    double value;
};
inline AtMost atMost(double value) {
    return {value};
}

// Values in a printf format, such as "%.1f MB/s".
[[gnu::format(printf, 1, 2)]] inline std::string printed(const char* format, ...) {
    char text[128];
    std::va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

// "goal: WHAT: FIGURE (BOUND): met" (or missed), for a goal on a figure of ours alone.
inline std::string goalLine(const std::string& what, const std::string& figure,
                            const std::string& bound, bool met) {
    return "goal: " + what + ": " + figure + " (" + bound + "): " + (met ? "met" : "missed");
}

// "goal: WHAT: FIGURE against REFERENCE, ratio R (at most L): met" (or missed).
inline std::string goalLine(const std::string& what, const std::string& figure,
                            const std::string& reference, double ratio, AtMost limit) {
    return goalLine(what, figure + " against " + reference + ", ratio " + printed("%.3f", ratio),
                    "at most " + printed("%.2f", limit.value), ratio <= limit.value);
}
