/*
 * Converts the message once, so what() returns bytes the exception owns.
 */
#include "Exception.h"

#include <utility>

namespace pomelk {

// utf8_ reads message_, which must stay declared before it.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

} // namespace pomelk
