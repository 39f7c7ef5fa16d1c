/*
 * Collects debug lines in a 64 KiB buffer and writes them to the file when the next line does not
 * fit, on flush, or at destruction. If the file could not be opened, lines are dropped silently,
 * so callers test ok() first.
 */
#include <debugout/FileDebugSink.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void toutEcrire(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        // write may take only part of the bytes, so the loop goes on from where it stopped.
        ssize_t w = ::write(fd, data, n);
        if (w <= 0)
            return;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
}

} // namespace

FileDebugSink::FileDebugSink(const std::string& path, bool append)
    : m_buffer(new char[kBufferSize]) {
    // A link planted at the log's name would have the log written over the link's target.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
    m_fd = ::open(path.c_str(), flags, 0644);
    if (m_fd < 0)
        m_erreur = errno;
}

FileDebugSink::~FileDebugSink() {
    flush();
    if (m_fd >= 0)
        ::close(m_fd);
    delete[] m_buffer;
}

void FileDebugSink::write(std::string_view source, std::string_view text) {
    if (m_fd < 0)
        return;
    // The 2 counts the tab and the newline.
    std::size_t need = source.size() + text.size() + 2;
    if (m_used + need > kBufferSize)
        flush();
    // A line larger than the whole buffer goes straight to the file. The test above has then
    // already flushed the buffer, so the order of lines holds.
    if (need > kBufferSize) {
        toutEcrire(m_fd, source.data(), source.size());
        toutEcrire(m_fd, "\t", 1);
        toutEcrire(m_fd, text.data(), text.size());
        toutEcrire(m_fd, "\n", 1);
        return;
    }
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (!source.empty())
        std::memcpy(m_buffer + m_used, source.data(), source.size());
    m_used += source.size();
    m_buffer[m_used++] = '\t';
    if (!text.empty())
        std::memcpy(m_buffer + m_used, text.data(), text.size());
    m_used += text.size();
    m_buffer[m_used++] = '\n';
}

void FileDebugSink::flush() {
    if (m_fd >= 0 && m_used > 0)
        toutEcrire(m_fd, m_buffer, m_used);
    // Reset even when nothing could be written, so that write finds an empty buffer afterwards.
    m_used = 0;
}

void FileDebugSink::flushFromSignal() {
    // flush only calls write(2), with no allocation or lock, as the handler requires.
    flush();
}
