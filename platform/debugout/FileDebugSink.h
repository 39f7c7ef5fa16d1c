#pragma once

#include <debugout/DebugSink.h>

#include <string>

// Appends "source<TAB>text" lines to a file through a buffer of its own.
class HELVO_EXPORT FileDebugSink : public DebugSink {
public:
    // Opens (creates or truncates) the file, never through a symbolic link at its last
    // component; ok() tells whether it worked, erreur() gives the errno of a failure (ELOOP for
    // a link).
    explicit FileDebugSink(const std::string& path, bool append = false);
    ~FileDebugSink() override;
    FileDebugSink(const FileDebugSink&) = delete;
    FileDebugSink& operator=(const FileDebugSink&) = delete;

    bool ok() const { return m_fd >= 0; }
    int erreur() const { return m_erreur; }
    void write(std::string_view source, std::string_view text) override;
    void flush() override;
    void flushFromSignal() override;

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    int m_fd = -1;
    int m_erreur = 0;
    char* m_buffer;
    std::size_t m_used = 0;
};
