#pragma once

#include <QList>
#include <QtGlobal>

namespace demo {

// The generator's own pseudo-random numbers (splitmix64): the same seed gives
// the same sequence on every machine and compiler, unlike std::rand or the
// standard distributions.
class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : state_(seed) {}

    // An independent generator for one part of the data, so that the rows of
    // one table do not change when another table draws more numbers.
    DemoRandom derive(quint64 stream) const;

    quint64 next();
    // A whole number in [low, high], both included.
    qint64 range(qint64 low, qint64 high);
    // True with the given chance in percent.
    bool percent(int chance);
    // An amount in cents spread evenly over the decades from 10^(minDigits-1)
    // to 10^maxDigits - 1 cents.
    qint64 cents(int minDigits, int maxDigits);

    template <typename T>
    const T& pick(const QList<T>& items)
    {
        return items[static_cast<qsizetype>(range(0, items.size() - 1))];
    }

private:
    quint64 state_;
};

}  // namespace demo
