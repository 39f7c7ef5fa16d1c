#include <tracerec/CTraceObjetPhrase.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

// The memory of the label last dropped, kept for the next one (the trace is written on one
// thread).
void* g_libre = nullptr;

} // namespace

CTraceObjetPhrase::CTraceObjetPhrase(E_TYPE_DICO type, const std::string& texte)
    : m_type(type), m_taille(texte.size()) {
    char* destination = m_court;
    if (m_taille > kCourt) {
        m_long.reset(new char[m_taille]);
        destination = m_long.get();
    }
    if (m_taille > 0)
        std::memcpy(destination, texte.data(), m_taille);
}

void* CTraceObjetPhrase::operator new(std::size_t taille) {
    if (taille == sizeof(CTraceObjetPhrase) && g_libre) {
        return std::exchange(g_libre, nullptr);
    }
    return ::operator new(taille);
}

void CTraceObjetPhrase::operator delete(void* p, std::size_t taille) noexcept {
    if (p && taille == sizeof(CTraceObjetPhrase) && !g_libre) {
        g_libre = p;
        return;
    }
    ::operator delete(p);
}
