#pragma once

namespace pomelk {

// Loads Qt's own Japanese texts (the memo's context menu, the command line's help and errors)
// from Qt's translations folder. A missing translation leaves Qt's English texts and is
// logged.
void installQtTranslation();

} // namespace pomelk
