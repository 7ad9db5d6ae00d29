#include "tidings/utils/logging.h"

// Debug lines stay quiet unless QT_LOGGING_RULES="tidings.debug=true" asks for them.
Q_LOGGING_CATEGORY(lcTidings, "tidings", QtInfoMsg)
