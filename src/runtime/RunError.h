// A run-time failure with the Windows run-time error number that the error report's hints use.
#pragma once

#include <stdexcept>
#include <string>

namespace zettlix {

class RunError : public std::runtime_error {
public:
    RunError(int number, std::string description)
        : std::runtime_error(description), m_number(number), m_description(std::move(description)) {}
    int number() const { return m_number; }
    // German description text (Windows-1252).
    const std::string& description() const { return m_description; }

private:
    int m_number;
    std::string m_description;
};

} // namespace zettlix
