#include "engine/core/World.h"
