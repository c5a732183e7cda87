#include "ChannelChain.h"

namespace halvek
{
void ChannelChain::prepareSections (double osRate)
{
    body.prepare (osRate);
    density.prepare (osRate);
    glisk.prepare (osRate);
    attack.prepare (osRate);
}

void ChannelChain::updateSectionTerms (const Amounts& newAmounts) noexcept
{
    // Terms of a skipped section are not needed, and the Density make-up costs a power.
    if (newAmounts.body > 0.0f && newAmounts.body != amounts.body)
        bodyTerms = BodySection::termsFor (newAmounts.body);
    if (newAmounts.density > 0.0f && newAmounts.density != amounts.density)
        densityTerms = DensitySection::termsFor (newAmounts.density);
    if (newAmounts.tape > 0.0f && newAmounts.tape != amounts.tape)
        tapeTerms = TapeSection::termsFor (newAmounts.tape);
    if (newAmounts.glisk > 0.0f && newAmounts.glisk != amounts.glisk)
        gliskTerms = GliskSection::termsFor (newAmounts.glisk);
    if (newAmounts.attack > 0.0f && newAmounts.attack != amounts.attack)
        attackTerms = AttackSection::termsFor (newAmounts.attack);

    amounts = newAmounts;
}
} // namespace halvek
