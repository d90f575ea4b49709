// Sine and cosine of angles in degrees that give the same bits on every machine.
#pragma once

namespace saffron::render {

// The sine and cosine of `degrees`, from additions and multiplications alone (no library
// call whose last bits may differ between C libraries), so that shapes built from angles are
// the same pixels everywhere. Exact at multiples of 90 degrees.
void SinCosDegrees(double degrees, double& _sine, double& _cosine);

} // namespace saffron::render
