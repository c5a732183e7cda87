/*
 * Searches by slot because rows follow variant order: slot 2 is row 4, and slot 0 throws.
 */
#include "SectionTable.h"

#include <stdexcept>

namespace halvek
{
const SectionInfo& sectionForChainSlot (int chainSlot)
{
    for (const auto& row : sectionTable)
        if (row.chainSlot == chainSlot)
            return row;

    throw std::out_of_range ("no section at this chain slot");
}
} // namespace halvek
