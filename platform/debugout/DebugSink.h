#pragma once

#include <helvo/Export.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where the lines of the debug stream go.
class HELVO_EXPORT DebugSink {
public:
    virtual ~DebugSink();
    virtual void write(std::string_view source, std::string_view text) = 0;
    virtual void flush() {}
    // Called from a fatal-signal handler: must not allocate or lock.
    virtual void flushFromSignal() {}
};

// Keeps every line in memory, for tests.
class HELVO_EXPORT MemoryDebugSink : public DebugSink {
public:
    struct Line {
        std::string source;
        std::string text;
    };
    void write(std::string_view source, std::string_view text) override;
    const std::vector<Line>& lines() const { return m_lines; }
    // The texts of the lines written with this source name, in order.
    std::vector<std::string> texts(std::string_view source) const;
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};
