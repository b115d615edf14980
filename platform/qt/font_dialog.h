// The font dialog of a 通用对话框 control, titled "字体": the font chooser, a colour
// swatch and OK/Cancel.
#pragma once

#include "platform/host.h"

#include <optional>

class QWidget;

namespace platform::qt {

// Shows the dialog modally, starting at `current`. The choice has whole points of at
// least 1; a face left as shown comes back exactly as `current` named it, even when
// the system drew it in a substitute. Nothing when cancelled.
std::optional<FontChoice> AskFont(QWidget* parent, const FontChoice& current);

}  // namespace platform::qt
