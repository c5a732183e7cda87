#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvek::bench
{
/** One workload, processing stereo in host blocks of a fixed size at a fixed rate. */
struct Workload
{
    virtual ~Workload() = default;
    virtual void processBlock() = 0;
};

struct Scenario
{
    std::string name;
    std::string description;
    std::function<std::unique_ptr<Workload> (int blockSize, double sampleRate)> make;
};

/** The bare 4x oversampler round trip comes first: every other figure is divided by it. */
const std::vector<Scenario>& scenarios();

/** Null when no scenario has that name. */
const Scenario* findScenario (const std::string& name);

constexpr double benchRate = 48000.0;
} // namespace halvek::bench
