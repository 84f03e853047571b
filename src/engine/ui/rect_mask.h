#pragma once

#include "engine/core/component.h"

namespace eng {

// Clips its object's descendants to its rect (a scroll view's viewport): touches outside it do not
// reach them, and an element entirely outside it is not drawn. The painter has no clip region, so an
// element partly inside is drawn whole; keep list items from straddling the edge where that shows.
class RectMask : public Component {};

} // namespace eng
