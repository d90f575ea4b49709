// Sine and cosine in degrees by reduction to the first octant and Taylor polynomials.
#include "Trig.h"

#include <cmath>

namespace saffron::render {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// For 0 <= t <= pi / 4 the terms after the last are below 1e-11.
double SinePolynomial(double t)
{
	double t2 = t * t;
	return t *
		(1 -
			t2 / 6 *
				(1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72 * (1 - t2 / 110 * (1 - t2 / 156))))));
}

double CosinePolynomial(double t)
{
	double t2 = t * t;
	return 1 -
		t2 / 2 * (1 - t2 / 12 * (1 - t2 / 30 * (1 - t2 / 56 * (1 - t2 / 90 * (1 - t2 / 132)))));
}

} // namespace

void SinCosDegrees(double degrees, double& _sine, double& _cosine)
{
	if (!std::isfinite(degrees)) {
		_sine = 0;
		_cosine = 1;
		return;
	}
	// fmod is exact, so the reduction loses nothing.
	double angle = std::fmod(degrees, 360.0);
	if (angle < 0)
		angle += 360.0;
	int quadrant = int(angle / 90.0);
	if (quadrant > 3)
		quadrant = 3;
	double within = angle - 90.0 * quadrant;
	double sine;
	double cosine;
	if (within > 45.0) {
		double t = (90.0 - within) * kRadiansPerDegree;
		sine = CosinePolynomial(t);
		cosine = SinePolynomial(t);
	} else {
		double t = within * kRadiansPerDegree;
		sine = SinePolynomial(t);
		cosine = CosinePolynomial(t);
	}
	switch (quadrant) {
	case 0:
		_sine = sine;
		_cosine = cosine;
		break;
	case 1:
		_sine = cosine;
		_cosine = -sine;
		break;
	case 2:
		_sine = -sine;
		_cosine = -cosine;
		break;
	default:
		_sine = -cosine;
		_cosine = sine;
		break;
	}
}

} // namespace saffron::render
