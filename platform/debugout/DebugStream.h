#pragma once

#include <debugout/DebugSink.h>
#include <helvo/Export.h>

#include <charconv>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

class DebugStream;

// One line of the debug stream, built piece by piece and written by std::endl (or when it goes
// out of scope unfinished). When the stream is off, every piece is dropped without formatting.
class HELVO_EXPORT DebugLine {
public:
    DebugLine(DebugLine&& other) noexcept;
    DebugLine(const DebugLine&) = delete;
    DebugLine& operator=(const DebugLine&) = delete;
    DebugLine& operator=(DebugLine&&) = delete;
    ~DebugLine() {
        if (m_actif && !m_texte.empty())
            emettre();
    }

    DebugLine& operator<<(std::ostream& (*manip)(std::ostream&)) {
        if (m_actif)
            terminer(manip);
        return *this;
    }
    DebugLine& operator<<(const std::string& s) {
        if (m_actif)
            m_texte += s;
        return *this;
    }
    DebugLine& operator<<(std::string_view s) {
        if (m_actif)
            m_texte += s;
        return *this;
    }
    DebugLine& operator<<(const char* s) {
        if (m_actif && s)
            m_texte += s;
        return *this;
    }
    DebugLine& operator<<(char c) {
        if (m_actif)
            m_texte += c;
        return *this;
    }
    DebugLine& operator<<(unsigned char c) {
        if (m_actif)
            m_texte += static_cast<char>(c);
        return *this;
    }
    DebugLine& operator<<(signed char c) {
        if (m_actif)
            m_texte += static_cast<char>(c);
        return *this;
    }
    DebugLine& operator<<(bool b) {
        if (m_actif)
            m_texte += b ? '1' : '0';
        return *this;
    }
    DebugLine& operator<<(const void* p);
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) DebugLine& operator<<(T v) {
        if (m_actif) {
            if constexpr (std::is_enum_v<T>)
                ajouterEntier(static_cast<long long>(v));
            else if constexpr (std::is_signed_v<T>)
                ajouterEntier(static_cast<long long>(v));
            else
                ajouterNaturel(static_cast<unsigned long long>(v));
        }
        return *this;
    }
    DebugLine& operator<<(float v) {
        if (m_actif)
            ajouterReel(v);
        return *this;
    }
    DebugLine& operator<<(double v) {
        if (m_actif)
            ajouterReel(v);
        return *this;
    }

private:
    friend class DebugStream;
    DebugLine(const char* source, bool actif) : m_source(source), m_actif(actif) {}
    void ajouterEntier(long long v);
    void ajouterNaturel(unsigned long long v);
    void ajouterReel(double v);
    void terminer(std::ostream& (*manip)(std::ostream&));
    void emettre();

    const char* m_source;
    bool m_actif;
    std::string m_texte;
};

// The library's debug log. acqFlux gives a line, with or without a source name ("src\JDDOBJ");
// pieces follow with <<, and std::endl ends the line.
//
// Until a sink is set or the stream is switched off, lines are held back (a few hundred at most),
// so that what is written while the library loads reaches the log the host opens afterwards.
class HELVO_EXPORT DebugStream {
public:
    static DebugLine acqFlux() { return DebugLine(nullptr, s_actif); }
    static DebugLine acqFlux(const char* source) { return DebugLine(source, s_actif); }

    static bool actif() { return s_actif; }
    // Sends every line to the sink (the held-back lines first); a null sink switches the stream
    // off.
    static void setSink(std::shared_ptr<DebugSink> sink);
    static std::shared_ptr<DebugSink> sink();
    static void desactiver() { setSink(nullptr); }
    static void flush();
    // Flushes the sink from a fatal-signal handler.
    static void flushFromSignal();
    // Back to the state of a process that has just started: no sink, nothing held back, lines
    // held back again until a sink is set. For programs that run many test cases in one process.
    static void reinitialiser();

private:
    friend class DebugLine;
    static void ecrire(const char* source, std::string_view texte);
    static inline bool s_actif = true;
};

// Installs a memory sink for the lifetime of the object and restores the previous one after.
class HELVO_EXPORT DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;
    MemoryDebugSink& sink() { return *m_sink; }
    const MemoryDebugSink* operator->() const { return m_sink.get(); }

private:
    std::shared_ptr<MemoryDebugSink> m_sink;
    std::shared_ptr<DebugSink> m_precedent;
    bool m_etaitActif;
};
