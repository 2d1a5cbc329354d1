// Command-line tokens.
#include "shell/Z_Command.h"

#include "support/Cp1252.h"

namespace zettlix::Z_Command {

void CommandLine::SplitCommandLine(const std::vector<std::string>& arguments) {
    // Clearing first means a second call does not keep tokens from the previous one.
    m_tokens.fill({});
    m_count = 0;
    for (const std::string& arg : arguments) {
        if (arg.empty()) continue;
        if (m_count == kMaxTokens) break;
        // The pre-increment stores the first token at index 1; empty arguments do not count toward
        // the limit of 50, and arguments past it are dropped.
        m_tokens[static_cast<std::size_t>(++m_count)] = arg;
    }
}

std::string CommandLine::CommandLineValue(std::string_view prefix) const {
    for (int i = 1; i <= m_count; ++i) {
        const std::string& t = m_tokens[static_cast<std::size_t>(i)];
        // The head is the token's first prefix-length characters: with the prefix "/notiz=", the
        // token "/Notiz=3" yields "3" and the token "/notiz=" alone yields "1".
        std::string_view head = std::string_view(t).substr(0, prefix.size());
        if (cp1252::iequals(head, prefix)) {
            std::string rest = t.substr(head.size());
            return rest.empty() ? "1" : rest;
        }
    }
    return {};
}

bool CommandLine::hasWord(std::string_view word) const {
    for (int i = 1; i <= m_count; ++i) {
        // The whole token must match, unlike CommandLineValue, which compares only its beginning.
        if (cp1252::iequals(m_tokens[static_cast<std::size_t>(i)], word)) return true;
    }
    return false;
}

} // namespace zettlix::Z_Command
