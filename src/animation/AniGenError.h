#pragma once
// The one failure of effect generation: parameters that cannot give a plane
// (a negative or huge size, a 32-bit overflow of a total, a division by zero,
// a channel without a plane). The generator that meets it shows the data
// warning once and returns.
#include <stdexcept>
#include <string>

class AniGenError : public std::runtime_error {
public:
    explicit AniGenError(const std::string& what) : std::runtime_error(what) {}
};
