/*
 * Keeps a copy of each line in a list and answers queries by scanning it from the start, so texts
 * come back in writing order and a text written twice is returned and counted twice.
 */
#include <debugout/DebugSink.h>

#include <algorithm>

DebugSink::~DebugSink() = default;

void MemoryDebugSink::write(std::string_view source, std::string_view text) {
    m_lines.push_back({std::string(source), std::string(text)});
}

std::vector<std::string> MemoryDebugSink::texts(std::string_view source) const {
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.source == source)
            out.push_back(l.text);
    return out;
}

std::vector<std::string> MemoryDebugSink::texts() const {
    std::vector<std::string> out;
    out.reserve(m_lines.size());
    for (const auto& l : m_lines)
        out.push_back(l.text);
    return out;
}

bool MemoryDebugSink::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole texts, not parts: once "abc" is written, count("ab") is 0 and contains("ab")
// false.
std::size_t MemoryDebugSink::count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(),
                                                  [&](const Line& l) { return l.text == text; }));
}
