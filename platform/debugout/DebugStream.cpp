/*
 * Turns the pieces of a DebugLine into text and passes each finished line, under one mutex, to the
 * current sink. Before the first setSink, lines wait in a bounded list, which that call either
 * replays into the sink or drops when the sink is null. After it, lines that find no sink are
 * lost. The state is made at the first call, so other static objects may log while they are being
 * built.
 */
#include <debugout/DebugStream.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct EtatFlux {
    std::mutex mutex;
    std::shared_ptr<DebugSink> sink;
    bool configure = false;
    std::vector<MemoryDebugSink::Line> enAttente;
};

EtatFlux& etat() {
    static EtatFlux* e = new EtatFlux; // never destroyed: lines may be written during exit
    return *e;
}

// Once 512 lines wait, later ones are dropped, so the earliest are the ones kept.
constexpr std::size_t kMaxEnAttente = 512;

} // namespace

DebugLine::DebugLine(DebugLine&& other) noexcept
    : m_source(other.m_source), m_actif(other.m_actif), m_texte(std::move(other.m_texte)) {
    // A moved-from string may still hold text: left active, the old line could write it again from
    // its destructor.
    other.m_actif = false;
}

DebugLine& DebugLine::operator<<(const void* p) {
    if (m_actif) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%p", p);
        m_texte += buf;
    }
    return *this;
}

// The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
// room. It writes no ending zero, hence the append up to r.ptr.
void DebugLine::ajouterEntier(long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_texte.append(buf, r.ptr);
}

void DebugLine::ajouterNaturel(unsigned long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_texte.append(buf, r.ptr);
}

void DebugLine::ajouterReel(double v) {
    // The default form of a C++ stream: six significant digits.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    m_texte += buf;
}

// Other manipulators of this signature, such as std::flush, are ignored. The cast picks one
// instance of the std::endl template, whose address can then be compared.
void DebugLine::terminer(std::ostream& (*manip)(std::ostream&)) {
    if (manip == static_cast<std::ostream& (*)(std::ostream&)>(std::endl)) {
        emettre();
    }
}

void DebugLine::emettre() {
    DebugStream::ecrire(m_source, m_texte);
    // Without this the destructor would write the line a second time. Pieces added after std::endl
    // start a new line with the same source.
    m_texte.clear();
}

void DebugStream::ecrire(const char* source, std::string_view texte) {
    EtatFlux& e = etat();
    // Held during the sink's write too: a sink that logged through this stream would lock the
    // mutex twice.
    std::lock_guard lock(e.mutex);
    std::string_view src = source ? std::string_view(source) : std::string_view();
    if (e.sink) {
        e.sink->write(src, texte);
    } else if (!e.configure && e.enAttente.size() < kMaxEnAttente) {
        // Copied, because the views point into a DebugLine that is soon gone.
        e.enAttente.push_back({std::string(src), std::string(texte)});
    }
}

void DebugStream::setSink(std::shared_ptr<DebugSink> sink) {
    // The sink is never destroyed (see etat()), so its buffer is written out at exit here.
    static const bool flushALaSortie = std::atexit([] { DebugStream::flush(); }) == 0;
    (void)flushALaSortie;
    EtatFlux& e = etat();
    std::lock_guard lock(e.mutex);
    if (e.sink)
        e.sink->flush();
    e.sink = std::move(sink);
    // Only the first call replays: after setSink(nullptr), a later sink receives none of the early
    // lines.
    if (e.sink && !e.configure) {
        for (const auto& l : e.enAttente)
            e.sink->write(l.source, l.text);
    }
    e.enAttente.clear();
    e.enAttente.shrink_to_fit();
    e.configure = true;
    s_actif = static_cast<bool>(e.sink);
}

std::shared_ptr<DebugSink> DebugStream::sink() {
    EtatFlux& e = etat();
    std::lock_guard lock(e.mutex);
    return e.sink;
}

void DebugStream::flush() {
    EtatFlux& e = etat();
    std::lock_guard lock(e.mutex);
    if (e.sink)
        e.sink->flush();
}

void DebugStream::flushFromSignal() {
    // No lock: the signal may have come while a line was being written.
    EtatFlux& e = etat();
    if (e.sink)
        e.sink->flushFromSignal();
}

void DebugStream::reinitialiser() {
    EtatFlux& e = etat();
    std::lock_guard lock(e.mutex);
    if (e.sink)
        e.sink->flush();
    e.sink.reset();
    e.enAttente.clear();
    e.configure = false;
    // Active although there is no sink, so that lines are formatted again and can be held back.
    s_actif = true;
}

DebugCapture::DebugCapture()
    : m_sink(std::make_shared<MemoryDebugSink>()), m_precedent(DebugStream::sink()),
      m_etaitActif(DebugStream::actif()) {
    // The initialisers have already read the previous sink, which this call replaces.
    DebugStream::setSink(m_sink);
}

DebugCapture::~DebugCapture() {
    DebugStream::setSink(m_precedent);
}
