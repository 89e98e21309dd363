#include "engine/core/EventList.h"
