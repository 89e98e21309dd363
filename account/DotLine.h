#pragma once
// A marker component with no behaviour; scenes use it to tag decorative dotted lines.
#include "engine/core/Component.h"

class DotLine : public engine::Component {};
