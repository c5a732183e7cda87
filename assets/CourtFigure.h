#pragma once

#include "CardPress.h"

namespace halvek::art
{
// The king of hearts' upper half, in the coordinates of a court frame of the given width;
// the caller clips it at the divide and prints it again turned about the card's centre.
void printKingHalf (Press& press, float frameWidth);
} // namespace halvek::art
