// Turning a coverage mask about its centre, for sprites drawn at an angle.
//
// SDL's software renderer turns a texture by copying it, turning the copy with colour
// interpolation and blending the result; a sprite turned every frame paid that for every
// draw. Turning the one-byte mask is a quarter of the work, and the turned mask can be
// shared by every sprite of the same shape, size and angle, whatever its tint.
#pragma once

#include "platform/render/ShapeRaster.h"

namespace render {

// Angles are kept in steps of an eighth of a degree: the nearest step is at most a
// sixteenth of a degree off, which moves a corner 150 pixels from the centre by a sixth of
// a pixel.
constexpr int kTurnStepsPerTurn = 2880;

// The step nearest to a clockwise angle in degrees, in [0, kTurnStepsPerTurn).
int TurnStep(double clockwiseDegrees);

// `source` turned clockwise on the screen (y downwards) by `step` steps about its centre,
// sampled bilinearly. The result is large enough for the turned mask and a pixel of clear
// margin on each side, and its sides differ by even numbers from the source's sides they
// lie along (the width along the height when turned nearer a quarter turn than none), so
// both centre on the same pixel grid: at step 0 the source comes back unchanged inside the
// margin, and quarter turns move each pixel exactly.
AlphaMask TurnMask(const AlphaMask& source, int step);

}  // namespace render
