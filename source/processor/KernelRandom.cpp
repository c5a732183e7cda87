// The C++ runtime linked into a Linux module takes std::random_device's numbers from arc4random, which glibc has
// only since 2.36. Defined here, from the kernel's generator as glibc's own is, the modules still load where the C
// library is older (Ubuntu 22.04 has 2.35). The export maps keep it inside the module.

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" std::uint32_t arc4random() noexcept
{
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*> (&value);

    for (std::size_t filled = 0; filled < sizeof value;)
    {
        const auto got = getrandom (bytes + filled, sizeof value - filled, 0);
        if (got > 0)
            filled += static_cast<std::size_t> (got);
        else if (errno != EINTR)
            std::abort(); // as glibc's: a random device that cannot deliver must not hand out a guess
    }
    return value;
}
