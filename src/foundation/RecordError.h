#pragma once
#include <stdexcept>
#include <string>

// A buffer that does not hold a well-formed record (truncated, a count beyond
// the bytes left, a value outside its field's limits). Readers throw it;
// the callers turn it into their own failure message.
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& what) : std::runtime_error(what) {}
};
