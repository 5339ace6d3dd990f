#pragma once

#include <QLoggingCategory>

namespace pomelk {

// Failures that no box can report (the session ending, a background save) go to standard
// error under this category, "pomelk".
Q_DECLARE_LOGGING_CATEGORY(lcPomelk)

} // namespace pomelk
