#include "hallpass/src/utils/logging.h"

Q_LOGGING_CATEGORY(lcDpopKeyManager, "hallpass.DpopKeyManager", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDpopTokenGenerator, "hallpass.DpopTokenGenerator", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerClock, "hallpass.ServerClock", QtInfoMsg)
