#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A label recorded in the trace: the dictionary type and the text as given (a display code); the
// recorder adds its rendering.
class CTraceObjetPhrase {
public:
    enum E_TYPE_DICO { DICO_DIAGPH = 0, DICO_THESAU = 1, DICO_SYNTX = 2 };

    CTraceObjetPhrase(E_TYPE_DICO type, const std::string& texte);
    CTraceObjetPhrase(const CTraceObjetPhrase&) = delete;
    CTraceObjetPhrase& operator=(const CTraceObjetPhrase&) = delete;

    E_TYPE_DICO type() const { return m_type; }
    std::string_view texte() const { return {m_long ? m_long.get() : m_court, m_taille}; }

    // A long log makes and drops one label per fault item: the memory of the label last
    // dropped serves the next one.
    static void* operator new(std::size_t taille);
    static void operator delete(void* p, std::size_t taille) noexcept;

private:
    E_TYPE_DICO m_type;
    std::size_t m_taille;
    // Labels are display codes, short enough to be kept in the object most of the time.
    static constexpr std::size_t kCourt = 48;
    char m_court[kCourt];
    std::unique_ptr<char[]> m_long;
};
