#include "cairn/src/solid/utils/logging.h"

Q_LOGGING_CATEGORY(lcCairn, "cairn", QtInfoMsg)
