#pragma once

#include "Random.h"

#include <random>

// Uniform numbers from a Mersenne Twister, seeded from the time at construction.
class MersenneRandom final : public Random {
public:
    MersenneRandom();
    double next() override;
    void seed(unsigned value) override;

private:
    std::mt19937 m_engine;
};
