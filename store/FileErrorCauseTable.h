#pragma once

// The rows of a table from a system's error codes to their causes, shared by the tables of
// both systems.
#include "FileErrorCause.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace pomelk {

template <typename Code> struct CauseOf {
    Code code;
    FileErrorCause cause;
};

template <typename Code, std::size_t n>
FileErrorCause lookUp(const CauseOf<Code> (&table)[n], Code code) {
    const auto row = std::find_if(std::begin(table), std::end(table),
                                  [code](const CauseOf<Code>& r) { return r.code == code; });
    return row == std::end(table) ? FileErrorCause::Other : row->cause;
}

} // namespace pomelk
