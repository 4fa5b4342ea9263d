// SPDX-License-Identifier: MIT
#include "Log.h"

Q_LOGGING_CATEGORY(lcSound, "forca.sound")
Q_LOGGING_CATEGORY(lcBanner, "forca.banner")
Q_LOGGING_CATEGORY(lcStart, "forca.start")
