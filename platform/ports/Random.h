#pragma once

// Uniform random numbers in [0, 1), like the forms run time's Rnd.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    // Restarts the sequence from a seed (the tarot shuffle seeds from the clock).
    virtual void seed(unsigned value) = 0;
};
