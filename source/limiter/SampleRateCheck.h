#pragma once

// Validates a base sample rate for the limiter and returns it rounded to
// single precision, the resolution every limiter component designs with.
// Throws std::invalid_argument for a rate outside 8000..384000 Hz or not finite.
double checkSampleRate(double fs);
