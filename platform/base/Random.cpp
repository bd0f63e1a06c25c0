#include "platform/base/Random.h"

#include <mutex>
#include <random>

namespace base {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine {std::random_device {}()};
};

Generator& generator()
{
    static Generator instance;
    return instance;
}

} // namespace

uint32_t randomUniform(uint32_t upperBound)
{
    if (upperBound == 0)
        return 0;
    // uniform_int_distribution rejects the biased tail, unlike a plain modulo.
    std::uniform_int_distribution<uint32_t> distribution(0, upperBound - 1);
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    return distribution(g.engine);
}

double randomDouble()
{
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    // 53 random bits over 2^53: never 1.0, unlike generate_canonical can be.
    return static_cast<double>(g.engine() >> 11) * 0x1.0p-53;
}

void seedRandom(uint64_t seed)
{
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

} // namespace base
