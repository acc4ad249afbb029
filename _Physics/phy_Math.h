#pragma once

// Square root by Newton's iteration from a power-of-ten starting guess, at most
// eleven steps. Every length in the physics goes through it, so its small
// inaccuracies (sqrt(0) is about 0.00154, not 0) are part of how the hero moves.
float SqrtApprox(float a, float tolerance);

// True when (x2, y2) lies strictly inside the circle of radius r around (x1, y1).
bool WithinCircle(float x1, float y1, float x2, float y2, float r);
