#include "MersenneRandom.h"

#include <chrono>

MersenneRandom::MersenneRandom()
    : m_engine(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

double MersenneRandom::next()
{
    // 32 random bits over 2^32 is exactly [0, 1); uniform_real_distribution may round up to 1.0.
    return static_cast<double>(m_engine()) / 4294967296.0;
}

void MersenneRandom::seed(unsigned value)
{
    m_engine.seed(value);
}
