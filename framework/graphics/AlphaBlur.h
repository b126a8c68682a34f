#pragma once

// Softens an 8-bit alpha image in place, for drop shadows: three passes of a box blur in each
// direction, which come close to a Gaussian. radius is how far, in pixels, an edge spreads in all
// (each box reaches radius / 3, at least one pixel); 0 or less leaves the image as it is. Pixels
// outside the image count as transparent. stride is the distance between rows in bytes.
void BoxBlurAlpha(unsigned char* pixels, int width, int height, int stride, float radius);
