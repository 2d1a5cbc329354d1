// The command line as tokens, and the value of a "Prefix=" token.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zettlix::Z_Command {

class CommandLine {
public:
    static constexpr int kMaxTokens = 50;

    // Each argument is one token, exactly as the shell passed it (Windows-1252 text); empty
    // arguments are skipped and at most 50 are kept.
    void SplitCommandLine(const std::vector<std::string>& arguments);

    // The rest of the first token that starts with the prefix (compared without regard to
    // case), "1" when nothing follows the prefix, empty text when no token matches.
    std::string CommandLineValue(std::string_view prefix) const;

    // True when a token equals the word, without regard to case.
    bool hasWord(std::string_view word) const;

    int count() const { return m_count; }
    const std::string& token(int index) const { return m_tokens.at(static_cast<std::size_t>(index)); }

private:
    std::array<std::string, kMaxTokens + 1> m_tokens{}; // index 0 unused, as on Windows
    int m_count = 0;
};

} // namespace zettlix::Z_Command
