#pragma once
// A band of rows of an SVG picture as an SVG of its own: the same drawing under an opening
// tag whose viewBox shows only those rows, so that a large picture can be rasterised a band
// at a time (a page without threads spreads it over several frames).
#include <string>

namespace qv::platform {

// The SVG whose rasterisation at w x (y1 - y0) pixels (scaled by its width) gives rows
// [y0, y1) of `svg` rasterised at w x h. False where that cannot be promised: no width,
// height and viewBox of plain numbers, w x h not the picture's own aspect, or lengths that
// depend on the viewport (percentages outside gradients, userSpaceOnUse).
bool svgBand(const std::string& svg, int w, int h, int y0, int y1, std::string& out);

}  // namespace qv::platform
