#pragma once

#include "AttackSection.h"
#include "BodySection.h"
#include "DensitySection.h"
#include "GliskSection.h"
#include "TapeSection.h"

namespace halvek
{
/** The five tone sections in chain order; a section whose amount is not above 0 is skipped and keeps its state. */
class ChannelChain
{
public:
    struct Amounts
    {
        float body = 0.0f, density = 0.0f, tape = 0.0f, glisk = 0.0f, attack = 0.0f;
    };

    void prepareSections (double osRate);

    /** Once per oversampled sample, after the smoothers advanced; both channels share the terms. */
    void updateSectionTerms (const Amounts& amounts) noexcept;

    /** The same oversampled sample of channel 0 and channel 1 (0 for a mono bus), processed in place. */
    void processChannelSamples (float& left, float& right) noexcept
    {
        const float chainInput[] { left, right };

        if (amounts.body > 0.0f)
            body.process (bodyTerms, left, right);

        if (amounts.density > 0.0f)
        {
            left = density.process (densityTerms, 0, left);
            right = density.process (densityTerms, 1, right);
        }

        if (amounts.tape > 0.0f)
        {
            left = TapeSection::process (tapeTerms, left);
            right = TapeSection::process (tapeTerms, right);
        }

        if (amounts.glisk > 0.0f)
            glisk.process (gliskTerms, left, right);

        if (amounts.attack > 0.0f)
        {
            left = attack.process (attackTerms, 0, left, chainInput[0]);
            right = attack.process (attackTerms, 1, right, chainInput[1]);
        }
    }

private:
    Amounts amounts;
    BodySection body;
    DensitySection density;
    GliskSection glisk;
    AttackSection attack;

    BodySection::Terms bodyTerms;
    DensitySection::Terms densityTerms;
    TapeSection::Terms tapeTerms;
    GliskSection::Terms gliskTerms;
    AttackSection::Terms attackTerms;
};
} // namespace halvek
