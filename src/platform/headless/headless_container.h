// Now tabrix/platform/headless_container.h; kept for code that still includes this path.
#pragma once

#include "tabrix/platform/headless_container.h"
