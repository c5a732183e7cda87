# Warnings are errors in our own code; JUCE's headers come in as system headers.
add_library(halvek_warnings INTERFACE)

if(MSVC)
    target_compile_options(halvek_warnings INTERFACE /W4 /WX)
else()
    target_compile_options(halvek_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion -Werror
        # GCC 12 reports false dangling pointers from inlined JUCE code.
        $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
endif()
