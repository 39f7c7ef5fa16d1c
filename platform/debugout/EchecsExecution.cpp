/*
 * Gathers failure messages under one mutex, with a set to recognise repeats and a vector to keep
 * the first ones in the order they came.
 */
#include <debugout/EchecsExecution.h>

EchecsExecution& EchecsExecution::instance() {
    static EchecsExecution e;
    return e;
}

void EchecsExecution::signaler(const std::string& message) {
    std::lock_guard<std::mutex> verrou(m_verrou);
    // The insert comes before the size test, so a failure past the limit is still counted: after
    // 25 different messages the set holds 25 and the vector 20, and ecrire ends with "5 more
    // failures".
    if (m_connus.insert(message).second && m_premiers.size() < kMaxLignes)
        m_premiers.push_back(message);
}

bool EchecsExecution::vide() const {
    std::lock_guard<std::mutex> verrou(m_verrou);
    return m_connus.empty();
}

std::size_t EchecsExecution::nombre() const {
    std::lock_guard<std::mutex> verrou(m_verrou);
    return m_connus.size();
}

std::vector<std::string> EchecsExecution::liste() const {
    std::lock_guard<std::mutex> verrou(m_verrou);
    return m_premiers;
}

void EchecsExecution::ecrire(std::FILE* flux) const {
    std::lock_guard<std::mutex> verrou(m_verrou);
    for (const std::string& m : m_premiers)
        std::fprintf(flux, "helvo: %s\n", m.c_str());
    if (m_connus.size() > m_premiers.size())
        std::fprintf(flux, "helvo: %zu more failures, see the debug log\n",
                     m_connus.size() - m_premiers.size());
    std::fflush(flux);
}

void EchecsExecution::vider() {
    std::lock_guard<std::mutex> verrou(m_verrou);
    m_connus.clear();
    m_premiers.clear();
}
