#include <tracerec/TraceRecorder.h>

#include <debugout/DebugStream.h>
#include <phrasebook/PhraseBook.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TraceRecorder& TraceRecorder::instance() {
    static TraceRecorder r;
    return r;
}

std::string TraceRecorder::fichierParDefaut() {
    fs::path dossier;
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s)
        dossier = fs::path(s) / "helvo";
    else if (const char* h = std::getenv("HOME"); h && *h)
        dossier = fs::path(h) / ".local" / "state" / "helvo";
    else
        dossier = fs::temp_directory_path() / "helvo";
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char nom[64];
    std::strftime(nom, sizeof nom, "trace-%Y%m%d-%H%M%S.json", &tm);
    return (dossier / nom).string();
}

void TraceRecorder::ouvrir(const nlohmann::json& journal) {
    if (m_flux)
        terminer();
    m_erreur.clear();
    m_fichier = m_fichierDemande.empty() ? fichierParDefaut() : m_fichierDemande;
    std::error_code ec;
    fs::path final(m_fichier);
    if (final.has_parent_path())
        fs::create_directories(final.parent_path(), ec);
    // The temporary file sits in the same folder so that the final rename cannot cross devices.
    m_temporaire = m_fichier + ".part-" + std::to_string(::getpid());
    m_flux = std::fopen(m_temporaire.c_str(), "w");
    if (!m_flux) {
        m_erreur = "cannot write the trace " + m_temporaire + ": " + std::strerror(errno);
        DebugStream::acqFlux() << "TraceRecorder : " << m_erreur << std::endl;
        m_temporaire.clear();
        return;
    }
    m_nbDefauts = 0;
    m_rendus.clear();
    std::string tete = "{\"format\":\"helvo-trace\",\"version\":1,\"journal\":" + journal.dump() +
                       ",\"defauts\":[";
    std::fputs(tete.c_str(), m_flux);
}

void TraceRecorder::ajouterDefaut(const std::string& defautJson) {
    if (!m_flux)
        return;
    if (m_nbDefauts++ > 0)
        std::fputc(',', m_flux);
    std::fputc('\n', m_flux);
    std::fwrite(defautJson.data(), 1, defautJson.size(), m_flux);
}

const std::string& TraceRecorder::rendu(const std::string& code) {
    // Bounded, so that the values of a long log (mostly distinct numbers) do not pile up.
    constexpr std::size_t kMaxRendus = 4096;
    auto it = m_rendus.find(code);
    if (it != m_rendus.end())
        return it->second;
    if (m_rendus.size() >= kMaxRendus)
        m_rendus.clear();
    return m_rendus.emplace(code, texteJson(rendreCodeAffichage(code))).first->second;
}

std::string TraceRecorder::texteJson(const std::string& texte) {
    return nlohmann::json(texte).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TraceRecorder::terminer() {
    if (!m_flux)
        return;
    std::fputs("\n]}\n", m_flux);
    bool ok = std::fflush(m_flux) == 0 && ::fsync(::fileno(m_flux)) == 0;
    ok = std::fclose(m_flux) == 0 && ok;
    m_flux = nullptr;
    if (!ok || std::rename(m_temporaire.c_str(), m_fichier.c_str()) != 0) {
        m_erreur = "cannot complete the trace " + m_fichier + ": " + std::strerror(errno);
        DebugStream::acqFlux() << "TraceRecorder : " << m_erreur << std::endl;
        std::remove(m_temporaire.c_str());
    }
    m_temporaire.clear();
    m_rendus.clear();
}

void TraceRecorder::abandonner() {
    if (!m_flux)
        return;
    std::fclose(m_flux);
    m_flux = nullptr;
    std::remove(m_temporaire.c_str());
    m_temporaire.clear();
}
