#pragma once

#include "errors/Exception.h"

namespace pomelk {

// The alarm sound could not be opened: the audio libraries or the audio device are missing,
// or the decoder cannot read the file.
class EMediaError : public Exception {
public:
    // cause is the library's own text (UTF-8); without one the message is "原因不明のエラー".
    explicit EMediaError(const char* cause);
};

} // namespace pomelk
