#include "trellis/src/utils/logging.h"

Q_LOGGING_CATEGORY(lcTrellis, "trellis", QtInfoMsg)
