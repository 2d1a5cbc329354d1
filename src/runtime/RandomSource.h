// The random-number generator behind Basic's Randomize and Rnd, shared by the splash window and
// the tips window; injectable so that tests can fix its sequence.
#pragma once

#include <random>

namespace zettlix {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seed) = 0;
    // The next number in [0, 1).
    virtual double next() = 0;
};

class StdRandomSource final : public RandomSource {
public:
    void seed(double seed) override {
        m_engine.seed(static_cast<std::mt19937::result_type>(seed * 1000.0));
    }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine{std::random_device{}()};
};

} // namespace zettlix
