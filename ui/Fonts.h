#pragma once

#include <QFont>

namespace pomelk {

// The windows' font at a pixel height: Meiryo UI where installed, else a Japanese font that
// is, so the Japanese captions never fall back to boxes.
QFont uiFont(int pixelSize, bool bold = false);

} // namespace pomelk
