#pragma once

#include "CorvaneFinish.h"

#include <gtest/gtest.h>

namespace halvek::test
{
/** Sets a parameter in its own units (dB, 0..1, ...), as a host's text entry would. */
inline void setPlain (CorvaneFinish& processor, const char* id, float plain)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

inline float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

inline float plainOf (CorvaneFinish& processor, const char* id)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return parameter != nullptr ? plainValue (*parameter) : std::nanf ("");
}
} // namespace halvek::test
