#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeindex>
#include <typeinfo>

// Calls `call` and checks that it throws exactly `expectedType` with exactly `message`.
template <typename Call>
void expectException(Call&& call, std::type_index expectedType, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::type_index(typeid(e)), expectedType) << "actual type " << typeid(e).name();
        EXPECT_EQ(std::string(e.what()), message);
    }
}
