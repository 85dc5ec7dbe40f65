/*
 * Implements the generator's splitmix64 steps: next advances the state by a fixed increment and
 * scrambles it with mix, derive mixes a stream number into a copy of the state without advancing
 * it, and range, percent and cents all draw through next.
 */
#include "demo/demo_random.h"

namespace demo {

namespace {
quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

DemoRandom DemoRandom::derive(quint64 stream) const
{
    return DemoRandom(mix(state_ ^ mix(stream + 0x9e3779b97f4a7c15ULL)));
}

quint64 DemoRandom::next()
{
    state_ += 0x9e3779b97f4a7c15ULL;
    return mix(state_);
}

qint64 DemoRandom::range(qint64 low, qint64 high)
{
    // An empty or reversed range returns low without drawing, so the sequence does not advance.
    if (high <= low)
        return low;
    const quint64 span = static_cast<quint64>(high - low) + 1;
    return low + static_cast<qint64>(next() % span);
}

bool DemoRandom::percent(int chance)
{
    return range(0, 99) < chance;
}

qint64 DemoRandom::cents(int minDigits, int maxDigits)
{
    const int digits = static_cast<int>(range(minDigits, maxDigits));
    qint64 low = 1;
    for (int i = 1; i < digits; ++i)
        low *= 10;
    return range(low, low * 10 - 1);
}

}  // namespace demo
