#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

// A binary file opened for reading. Reads go through a buffer, so that reading a log field by
// field costs one system call per block, and never return a byte beyond the end of the file: a
// read that asks for more than is left gives what is left, and the caller sees a short count.
class TFile {
public:
    // The only open mode: read-only, binary.
    static constexpr unsigned ReadOnly = 0x0000;

    TFile() = default;
    explicit TFile(const std::string& nom, unsigned mode = ReadOnly);
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Opens the file at this (native) path; closes the one held before. False when it cannot be
    // opened for reading or is not a regular file, or when another mode is asked.
    bool Open(const std::string& nom, unsigned mode = ReadOnly);
    bool IsOpen() const { return m_fd >= 0; }
    // Reads up to nbOctets bytes at the current position and returns how many came: fewer at the
    // end of the file, 0 when the file is closed or on a read error.
    unsigned Read(void* tampon, unsigned nbOctets) {
        // Most reads are a few bytes that the buffer already holds.
        if (m_fin - m_debut >= nbOctets && m_fd >= 0 && tampon != nullptr) {
            std::memcpy(tampon, m_tampon.get() + m_debut, nbOctets);
            m_debut += nbOctets;
            m_position += nbOctets;
            return nbOctets;
        }
        return lireLentement(tampon, nbOctets);
    }
    bool Close();
    // Bytes consumed from the start of the file.
    std::size_t Position() const { return m_position; }
    // A descriptor of its own for the file open here, for a reader on another thread that reads
    // at given positions (pread) while this one goes on, and may outlive a Close of this one; -1
    // when the file is closed or the system refuses. The caller closes it.
    int DescripteurPartage() const;

private:
    bool remplirTampon();
    unsigned lireLentement(void* tampon, unsigned nbOctets);

    int m_fd = -1;
    std::unique_ptr<unsigned char[]> m_tampon;
    std::size_t m_debut = 0;
    std::size_t m_fin = 0;
    std::size_t m_position = 0;
};
