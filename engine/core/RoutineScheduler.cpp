#include "engine/core/RoutineScheduler.h"
