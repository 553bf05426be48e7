#pragma once

#include "platform/ports/Random.h"

#include <deque>
#include <initializer_list>
#include <vector>

// Answers the scripted values in order, then 0.99 (high enough that no one-in-ten event fires by accident).
class FakeRandom final : public Random {
public:
    double next() override
    {
        if (m_values.empty())
            return 0.99;
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }
    void seed(unsigned value) override { m_seeds.push_back(value); }

    void queue(std::initializer_list<double> values) { m_values.insert(m_values.end(), values); }
    const std::vector<unsigned> &seeds() const { return m_seeds; }

private:
    std::deque<double> m_values;
    std::vector<unsigned> m_seeds;
};
