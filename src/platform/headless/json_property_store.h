// Now tabrix/platform/json_property_store.h; kept for code that still includes this path.
#pragma once

#include "tabrix/platform/json_property_store.h"
