#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

class TFile;

// A classic record as the file holds it: its key, its kind, the mileage of its context and the
// values of the context by position, decoded. The first four values are kept: a context may
// declare more, and the load, told how many, writes of them what the reader writes.
struct EnregistrementClassique {
    static constexpr unsigned kValeursGardees = 4;
    std::uint32_t km;
    float valeurs[kValeursGardees];
    std::uint8_t numLID;
    std::uint8_t numAbsolu;
    std::uint8_t nbValeurs; // as the context declares it
    bool apparition;
};

// The records of a classic log decoded on a thread of their own, from the file that the load
// reads, while the load looks up and stores those already decoded: the bytes of a record do not
// depend on its fault (the group only says which field a value goes to), so they can be decoded
// ahead. The decoding stops at the first record that is not whole and sound (cut, an unknown
// value type, fewer records than announced): from that one on, the load reads the file itself
// with its own checks and messages, from where the decoded records end.
//
// The thread reads the file through a descriptor of its own, at given positions: the load's
// file keeps its position, and may be closed while the thread still reads. A short log, or any
// log when the host turns the thread off (ReglagesHote::decodageParallele), is decoded at once,
// without a thread. When no thread can be started, nothing is decoded and the load reads
// everything itself.
class DecodageClassique {
public:
    // Decodes up to nombre records from the byte debut of the file open in fichier.
    DecodageClassique(const TFile& fichier, std::size_t debut, unsigned int nombre);
    // Stops the decoding and waits for its thread.
    ~DecodageClassique();
    DecodageClassique(const DecodageClassique&) = delete;
    DecodageClassique& operator=(const DecodageClassique&) = delete;

    // The record i, waiting for it if need be; null when it is not decoded (the decoding stopped
    // before it). Records are asked for in order.
    const EnregistrementClassique* enregistrement(unsigned int i) {
        // The records were written by another processor: those the load reads next are asked
        // for ahead.
        if (m_enregistrements && i + kAvance < m_nombre)
            __builtin_prefetch(&m_enregistrements[i + kAvance]);
        if (i < m_vus)
            return &m_enregistrements[i];
        return attendre(i);
    }

    // The record i if it is decoded by now, without waiting; null otherwise.
    const EnregistrementClassique* dejaDecode(unsigned int i) {
        if (i < m_vus)
            return &m_enregistrements[i];
        m_vus = m_prets.load(std::memory_order_acquire) & ~kFini;
        return i < m_vus ? &m_enregistrements[i] : nullptr;
    }

    // Where the records decoded end in the file: the start of the first one that is not. Known
    // once enregistrement gave null.
    std::size_t fin() const { return m_fin; }

private:
    const EnregistrementClassique* attendre(unsigned int i);
    void executer(int descripteur);

    // How many records ahead of the one asked for the load's processor fetches them.
    static constexpr unsigned int kAvance = 64;
    // Records decoded, published by the thread: the count, with kFini once it stops.
    static constexpr std::uint32_t kFini = 1u << 31;
    std::atomic<std::uint32_t> m_prets{0};
    std::atomic<bool> m_arret{false};
    unsigned int m_vus = 0; // records the load has seen published
    const std::size_t m_debut;
    const unsigned int m_nombre;
    std::size_t m_fin;
    std::unique_ptr<EnregistrementClassique[]> m_enregistrements;
    std::thread m_fil;
};
