#include "ChainRunner.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using halvek::test::ChainRunner;

namespace
{
constexpr double osRate = ChainRunner::osRate;
constexpr double pi = 3.14159265358979323846;

double clamp01 (double v) { return std::min (std::max (v, 0.0), 1.0); }

/**
    A second-order filter with the framework's float coefficients, run in double. The float values
    themselves matter: at 192 kHz the 410 Hz band-pass has 1 + a1 + a2 near 1.8e-4, so a design
    rounded to float another way, one step off in a1, moves the low skirt by 3e-4 of the band.
*/
struct Biquad
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    explicit Biquad (const juce::dsp::IIR::Coefficients<float>& c)
    {
        const auto* v = c.coefficients.begin();
        b0 = v[0], b1 = v[1], b2 = v[2], a1 = v[3], a2 = v[4];
    }

    double process (double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/** Exponential in double, rounded to float, subtracted from 1 in float. */
double onePoleCoeff (double exponent) { return static_cast<double> (1.0f - static_cast<float> (std::exp (exponent))); }

/** Terms with a clamp or a max, tallied at their lower end, in between and at their upper end. */
enum Term
{
    densityC, densityN, densityI, densityP,
    attackE, attackS, attackRt, attackW, attackY, attackX, attackRa, attackQa, attackPa, attackAa, attackD,
    numTerms
};

const char* const termNames[] = { "Density c", "Density N", "Density I", "Density P",
                                  "Attack E", "Attack S", "Attack Rt / 1.2", "Attack W", "Attack Y", "Attack X",
                                  "Attack Ra", "Attack Qa", "Attack Pa", "Attack Aa", "Attack D" };

using Coverage = std::array<std::array<long, 3>, numTerms>;

/** The chain per sample and channel, literally from the formulas, in double. */
class PlainChain
{
public:
    double process (size_t k, double x, double w, double d, double t, double a, double p)
    {
        auto& ch = channels[k];
        double u = x;

        if (w > 0.0)
        {
            const double bodyDrive = 0.37 + 0.11 * w;
            const double bodyCut = 0.6 - 0.1 * w;
            ch.bodyLow += bodyCoeff * (u - ch.bodyLow);
            const double b = ch.bodyBandPass.process (u);
            u = u + w * (std::tanh (3.0 * ch.bodyLow) * bodyDrive - bodyCut * b);
        }

        if (d > 0.0)
        {
            const double L = d * std::sqrt (d);
            const double N = clamp01 ((d - 0.36) / 0.14);
            const double I = clamp01 (4.0 * (d - 0.5));
            const double H = std::max (d - 0.4, 0.0);
            const double makeupDb = -6.2 * H;
            const double densityMakeup = makeupDb > -100.0 ? std::pow (10.0, 0.05 * makeupDb) : 0.0;

            const double c = std::max (1.0 - std::abs (u), 0.0);
            tally (densityC, c);
            ch.densityLow += densityCoeff * (u - ch.densityLow);
            const double O = u + L * (1.33 + 0.43 * N * (1.0 - 0.8 * I)) * (1.0 - 0.44 * H) * u * c * c;
            const double P = clamp01 ((std::abs (O) - 0.27) / 0.3);
            u = (O + L * (0.12 + 0.58 * N) * (O - ch.densityLow)) * (1.0 + 0.44 * L * N * P) * densityMakeup;

            tally (densityN, N);
            tally (densityI, I);
            tally (densityP, P);
        }

        if (t > 0.0)
        {
            const double K = 1.0 + 0.85 * t;
            const double M = 1.0 + t * (0.68 - 0.14 * t);
            u = std::tanh (K * u) * M / K + (u - std::tanh (u)) * (1.0 - t);
        }

        if (a > 0.0)
        {
            const double G = std::max (a - 0.3, 0.0);
            const double drive = a * (0.96 + 0.33 * a - 0.48 * G);
            const double direct = 1.0 - 0.08 * std::min (8.0 * a, 1.0);
            const double presence = 0.43 * a - 0.31 * G;
            const double h = ch.gliskHighPass.process (u);
            const double q = ch.gliskBandPass.process (u);
            u = std::tanh (1.4 * h) * drive + direct * u + presence * q;
        }

        if (p > 0.0)
        {
            const double E = clamp01 ((p - 0.4) / 0.35);
            const double S = clamp01 ((p - 0.25) / 0.35);
            const double Z = 1.0 - 0.42 * clamp01 ((p - 0.22) / 0.53);
            const double B = 0.45 * (1.0 - Z);
            const double ceilingShape = 0.82 * E * (0.25 + 0.75 * E * E * E);

            const double A = std::abs (u);
            ch.attackFast += attackFastCoeff * (A - ch.attackFast);
            ch.attackSlow += attackSlowCoeff * (A - ch.attackSlow);
            const double r = (ch.attackFast - ch.attackSlow) / (ch.attackSlow + 0.04);
            const double Rt = std::min (std::max (r, 0.0), 1.2);

            const double V = std::abs (x);
            const double U = ch.attackLevel;
            const double W = clamp01 ((0.068 - U) / 0.019);
            const double Y = clamp01 ((0.033 - U) / 0.02);
            const double X = clamp01 ((U - 0.16) / 0.055);
            ch.attackLevel = U + attackLevelCoeff * (V - U);

            const double Ra = clamp01 ((V - 0.42) / 0.1);
            const double Qa = clamp01 ((V - 0.435) / 0.055);
            const double Pa = clamp01 ((0.48 - V) / 0.045) * clamp01 ((V - 0.3) / 0.1);
            const double Aa = clamp01 ((V - 0.32) / 0.12);

            const double p3 = p * p * p;
            const double T = p * (1.65 * Rt * (1.0 - B) + 0.016) + Z * 5.0 * p3 * std::pow (std::max (Rt - 0.65, 0.0), 2.0)
                             + (1.0 - 0.78 * S * Qa * W) * 2.2 * p3 * Ra * std::min (2.0 * Rt, 1.0) * ((1.0 - W) * B + Z)
                             + 0.65 * p * S * Y * Pa;
            const double D = std::max (T - 0.55, 0.0);
            const double gain = 1.0 + T - ceilingShape * D * D / (D + 0.24) + 0.7 * p * S * (1.0 - E) * X * Aa;
            u = u * gain;

            for (const auto& [term, v] : { std::pair { attackE, E }, { attackS, S }, { attackRt, Rt / 1.2 }, { attackW, W },
                                           { attackY, Y }, { attackX, X }, { attackRa, Ra }, { attackQa, Qa },
                                           { attackPa, Pa }, { attackAa, Aa }, { attackD, D } })
                tally (term, v);
        }

        return u;
    }

    Coverage coverage {};

private:
    void tally (Term term, double v) { ++coverage[term][v <= 0.0 ? 0 : v >= 1.0 ? 2 : 1]; }

    const double bodyCoeff = onePoleCoeff (-2.0 * pi * 135.0 / osRate);
    const double attackFastCoeff = onePoleCoeff (-1.0 / (0.0012 * osRate));
    const double attackSlowCoeff = onePoleCoeff (-1.0 / (0.035 * osRate));
    const double attackLevelCoeff = onePoleCoeff (-1.0 / (0.015 * osRate));
    const double densityCoeff = onePoleCoeff (-2.0 * pi * 4100.0 / osRate);

    struct Channel
    {
        double bodyLow = 0, attackFast = 0, attackSlow = 0, attackLevel = 0, densityLow = 0;
        using Design = juce::dsp::IIR::Coefficients<float>;
        Biquad bodyBandPass { *Design::makeBandPass (osRate, 410.0f, 1.35f) };
        Biquad gliskHighPass { *Design::makeHighPass (osRate, 5200.0f) };
        Biquad gliskBandPass { *Design::makeBandPass (osRate, 3300.0f, 0.85f) };
    };
    std::array<Channel, 2> channels;
};

/**
    Programme material at the oversampled rate: tones across the spectrum, noise and decaying
    bursts, stepping from near silence to well above full scale, with level sweeps and abrupt
    onsets from silence so the level memories and the transient envelopes cross every gate.
*/
std::vector<float> makeProgramme (int seed)
{
    juce::Random random (seed);
    const double levels[] = { 0.02, 0.05, 0.09, 0.14, 0.25, 0.45, 0.8, 1.6, 2.5 };
    const int segment = static_cast<int> (0.12 * osRate);
    const double phase = 0.37 * seed;
    std::vector<float> out;

    const auto tones = [&] (double time) {
        return 0.45 * std::sin (2.0 * pi * 55.0 * time + phase) + 0.3 * std::sin (2.0 * pi * 410.0 * time)
               + 0.2 * std::sin (2.0 * pi * 1030.0 * time + 2.0 * phase) + 0.12 * std::sin (2.0 * pi * 3300.0 * time)
               + 0.1 * std::sin (2.0 * pi * 7200.0 * time + phase);
    };

    // Steps at each level, with a burst every 30 ms and a short gap before each step.
    for (const double level : levels)
    {
        for (int i = 0; i < segment; ++i)
        {
            const double time = static_cast<double> (out.size()) / osRate;
            const double sinceBurst = std::fmod (time, 0.03);
            const double burst = std::exp (-sinceBurst / 0.004) * (random.nextDouble() * 2.0 - 1.0);
            const double gap = i < segment / 8 ? 0.0 : 1.0;
            out.push_back (static_cast<float> (gap * level * (0.7 * tones (time) + 0.15 * (random.nextDouble() * 2.0 - 1.0) + 0.8 * burst)));
        }
    }

    // A slow sweep of a steady tone through the level gates, then a sweep of the full mix.
    for (int i = 0; i < 4 * segment; ++i)
    {
        const double time = static_cast<double> (out.size()) / osRate;
        const double level = 0.01 + 0.7 * static_cast<double> (i) / (4.0 * segment);
        out.push_back (static_cast<float> (level * std::sin (2.0 * pi * 220.0 * time + phase)));
    }
    for (int i = 0; i < 4 * segment; ++i)
    {
        const double time = static_cast<double> (out.size()) / osRate;
        const double level = 1.2 * std::pow (static_cast<double> (i) / (4.0 * segment), 2.0);
        out.push_back (static_cast<float> (level * (tones (time) + 0.3 * (random.nextDouble() * 2.0 - 1.0))));
    }

    return out;
}

/** Channel 0 and channel 1 differ in noise, bursts and tone phases. */
const std::vector<float>& programme (size_t channel)
{
    static const std::array<std::vector<float>, 2> channels { makeProgramme (1), makeProgramme (2) };
    return channels[channel];
}

/** Amount curve for a ramping section: rises, sits at 0 and at 1 for a while, falls, and stops. */
std::vector<float> rampingAmount (size_t n, double cycles, double offset)
{
    std::vector<float> v (n);
    for (size_t i = 0; i < n; ++i)
    {
        const double s = std::sin (pi * cycles * static_cast<double> (i) / static_cast<double> (n) + offset);
        v[i] = static_cast<float> (clamp01 (1.3 * s * s - 0.15));
    }
    return v;
}

struct Outcome
{
    double worst = 0.0, peak = 0.0;
    Coverage coverage {};
};

/**
    Runs the chain under test and the plain chain over the same stereo programme. Blocks change size
    so every lane tail is used; a block's row is marked steady exactly when its amounts are equal.
*/
Outcome compare (const std::array<std::vector<float>, 5>& amounts)
{
    const auto& inLeft = programme (0);
    const auto& inRight = programme (1);
    auto left = inLeft, right = inRight;
    const size_t n = left.size();

    ChainRunner runner;
    const int blockSizes[] = { ChainRunner::maxSamples, 37, 1, 256, 509, 130 };
    size_t start = 0;
    for (int block = 0; start < n; ++block)
    {
        const auto count = std::min (n - start, static_cast<size_t> (blockSizes[block % 6]));
        std::array<halvek::AmountRow, 5> rows;
        for (size_t s = 0; s < 5; ++s)
        {
            const float* row = amounts[s].data() + start;
            rows[s] = { row, std::all_of (row, row + count, [row] (float v) { return v == row[0]; }) };
        }
        runner.chain.process (left.data() + start, right.data() + start, { rows[0], rows[1], rows[2], rows[3], rows[4] },
                              static_cast<int> (count));
        start += count;
    }

    PlainChain plain;
    Outcome outcome;
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t k = 0; k < 2; ++k)
        {
            const double expected = plain.process (k, static_cast<double> ((k == 0 ? inLeft : inRight)[i]), amounts[0][i],
                                                   amounts[1][i], amounts[2][i], amounts[3][i], amounts[4][i]);
            outcome.worst = std::max (outcome.worst, std::abs (static_cast<double> ((k == 0 ? left : right)[i]) - expected));
            outcome.peak = std::max (outcome.peak, std::abs (expected));
        }
    }
    outcome.coverage = plain.coverage;
    return outcome;
}

constexpr size_t body = 0, density = 1, tape = 2, attack = 4;
} // namespace

TEST (SectionReference, EachSectionFollowsItsPlainFormulaAtSteadyAndRampingAmounts)
{
    // Worst difference allowed, as a fraction of the output's peak. Tape and Density are closed
    // formulas plus a 4.1 kHz one-pole and stay within a few float steps. Body's narrow 410 Hz
    // band-pass and Attack's 35 ms envelope gather float rounding over thousands of samples, and
    // Attack's gates magnify level errors up to 1 / 0.019 times; a float rendering of the same
    // formulas lands equally far from double, about 6e-6 of the peak for both.
    struct Case
    {
        const char* name;
        size_t section;
        double tolerance;
    };
    const Case cases[] = {
        { "Body", body, 1.0e-5 },
        { "Density", density, 1.0e-6 },
        { "Tape", tape, 1.0e-6 },
        { "Attack", attack, 1.0e-5 },
    };

    const size_t n = programme (0).size();
    std::vector<std::pair<std::string, std::vector<float>>> curves;
    for (const float amount : { 0.05f, 0.3f, 0.5f, 0.65f, 1.0f })
        curves.emplace_back (std::to_string (amount), std::vector<float> (n, amount));
    curves.emplace_back ("ramping", rampingAmount (n, 7.0, 0.0));

    Coverage reached {};
    for (const auto& c : cases)
    {
        for (const auto& [label, curve] : curves)
        {
            std::array<std::vector<float>, 5> amounts;
            for (auto& row : amounts)
                row.assign (n, 0.0f);
            amounts[c.section] = curve;

            const auto outcome = compare (amounts);
            EXPECT_LE (outcome.worst, c.tolerance * outcome.peak)
                << c.name << " at " << label << ": worst " << outcome.worst << " of peak " << outcome.peak;

            for (size_t term = 0; term < numTerms; ++term)
                for (size_t end = 0; end < 3; ++end)
                    reached[term][end] += outcome.coverage[term][end];
        }
    }

    for (size_t term = 0; term < numTerms; ++term)
        for (size_t end = 0; end < 3; ++end)
            EXPECT_GT (reached[term][end], 0)
                << "the programme never takes " << termNames[term] << (end == 0 ? " to its lower end" : end == 1 ? " between its ends" : " to its upper end");
}

TEST (SectionReference, TheWholeChainFollowsThePlainFormulasWithEveryAmountMoving)
{
    // With Glisk before it, Attack's envelopes (its own input) and its gates (the chain's input) differ.
    // Body's rounding passes through the sections after it, so this allows twice Body's share.
    const size_t n = programme (0).size();
    std::array<std::vector<float>, 5> amounts;
    for (size_t s = 0; s < 5; ++s)
        amounts[s] = rampingAmount (n, 3.0 + static_cast<double> (s), 0.4 * static_cast<double> (s));

    const auto outcome = compare (amounts);
    EXPECT_LE (outcome.worst, 2.0e-5 * outcome.peak) << "worst " << outcome.worst << " of peak " << outcome.peak;
}
