#include "tidings/utils/logging.h"

Q_LOGGING_CATEGORY(lcNews, "tidings.news", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFeeds, "tidings.feeds", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreens, "tidings.screens", QtInfoMsg)
