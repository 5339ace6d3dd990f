#include "Logging.h"

namespace pomelk {

Q_LOGGING_CATEGORY(lcPomelk, "pomelk")

} // namespace pomelk
