// Environment variables, looked up without regard to case as on Windows ("User" finds USER).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zettlix {

class Environment {
public:
    virtual ~Environment() = default;
    // The value of the first variable whose name matches without regard to case; an exact
    // match wins over others.
    virtual std::optional<std::string> get(std::string_view name) const = 0;
};

// The process environment.
class SystemEnvironment final : public Environment {
public:
    std::optional<std::string> get(std::string_view name) const override;
};

// A fixed set of variables (tests, and the environment of a started copy).
class MapEnvironment final : public Environment {
public:
    std::map<std::string, std::string> variables;
    std::optional<std::string> get(std::string_view name) const override;
};

} // namespace zettlix
