#include "common/Data.h"
#include "common/Singleton.h"
