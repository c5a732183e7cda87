#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvek::bench
{
/** One workload, processing 48 kHz stereo in host blocks of a fixed size. */
struct Workload
{
    virtual ~Workload() = default;
    virtual void processBlock() = 0;
};

struct Scenario
{
    std::string name;
    std::string description;
    std::function<std::unique_ptr<Workload> (int blockSize)> make;
};

/** The bare 4x oversampler round trip comes first: every other figure is divided by it. */
const std::vector<Scenario>& scenarios();

constexpr double benchRate = 48000.0;
} // namespace halvek::bench
