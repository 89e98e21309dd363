#include "engine/core/RectTransform.h"
