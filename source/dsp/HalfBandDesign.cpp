/*
 * Designs a half-band low-pass as two parallel allpass paths and reduces it to what a stage needs:
 * one coefficient per section and the delay at low frequencies. To find the delay, the sections of
 * each path are multiplied into one transfer function, the two paths are added into a single
 * filter, and its phase is read close to DC.
 */
#include "HalfBandDesign.h"

#include <juce_dsp/juce_dsp.h>

namespace halvek
{
namespace
{
    using Structure = juce::dsp::FilterDesign<float>::IIRPolyphaseAllpassStructure;
    using FloatPolynomial = juce::dsp::Polynomial<float>;

    /** One path's cascade as a single transfer function: numerator and denominator. */
    std::pair<FloatPolynomial, FloatPolynomial> pathTransfer (const juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>>& path)
    {
        constexpr auto one = 1.0f;
        FloatPolynomial numerator ({ one }), denominator ({ one });

        for (auto* section : path)
        {
            const auto* c = section->getRawCoefficients();

            // The framework stores sections with the leading denominator 1 left out: b0, b1, a1
            // for first order and b0, b1, b2, a1, a2 for second. That is why the 1 is put back by
            // hand.
            if (section->getFilterOrder() == 1)
            {
                numerator = numerator.getProductWith (FloatPolynomial ({ c[0], c[1] }));
                denominator = denominator.getProductWith (FloatPolynomial ({ one, c[2] }));
            }
            else
            {
                numerator = numerator.getProductWith (FloatPolynomial ({ c[0], c[1], c[2] }));
                denominator = denominator.getProductWith (FloatPolynomial ({ one, c[3], c[4] }));
            }
        }

        return { numerator, denominator };
    }

    /** The sum of both paths as one filter, whose phase near DC gives the delay. */
    juce::dsp::IIR::Coefficients<float> combinedFilter (const Structure& structure)
    {
        // The paths add as fractions: N1/D1 + N2/D2 = (N1 D2 + N2 D1) / (D1 D2). The sum isn't
        // halved, as a constant positive gain leaves the phase alone.
        const auto [numerator1, denominator1] = pathTransfer (structure.directPath);
        const auto [numerator2, denominator2] = pathTransfer (structure.delayedPath);

        // Not const: the framework's polynomial only reads its coefficients through a non-const operator[].
        auto numerator = numerator1.getProductWith (denominator2).getSumWith (numerator2.getProductWith (denominator1));
        auto denominator = denominator1.getProductWith (denominator2);

        juce::dsp::IIR::Coefficients<float> filter;
        // A default-constructed set already holds zeros, which would come before the values added
        // here.
        filter.coefficients.clear();
        const auto inversion = 1.0f / denominator[0];

        for (int i = 0; i <= numerator.getOrder(); ++i)
            filter.coefficients.add (numerator[i] * inversion);

        // Starts at 1 because the scaled leading term is 1 and the framework's layout omits it.
        for (int i = 1; i <= denominator.getOrder(); ++i)
            filter.coefficients.add (denominator[i] * inversion);

        return filter;
    }
} // namespace

HalfBandDesign HalfBandDesign::make (float normalisedTransitionWidth, float stopbandDb)
{
    const auto structure = juce::dsp::FilterDesign<float>::designIIRLowpassHalfBandPolyphaseAllpassMethod (
        normalisedTransitionWidth, stopbandDb);

    HalfBandDesign design;

    // An allpass has its numerator mirrored in its denominator, so the leading numerator value
    // alone describes a section; it is the a of HalfBandCascade.
    for (auto* section : structure.directPath)
        design.direct.push_back (section->coefficients[0]);

    // The delayed path starts with the plain one-sample delay, which the stage's interleaving provides.
    for (int i = 1; i < structure.delayedPath.size(); ++i)
        design.delayed.push_back (structure.delayedPath.getObjectPointer (i)->coefficients[0]);

    // With a sample rate of 1 the probe is in cycles per sample and the delay comes out in samples
    // at the filter's own rate: a phase of -0.001885 over 0.0006283 is 3 samples. A probe this low
    // keeps the phase from wrapping. The full delayed path is measured, including the plain delay
    // dropped from the coefficients.
    constexpr double probe = 0.0001;
    design.lowFrequencyDelay = static_cast<float> (-(combinedFilter (structure).getPhaseForFrequency (probe, 1.0))
                                                   / (probe * juce::MathConstants<double>::twoPi));
    return design;
}
} // namespace halvek
