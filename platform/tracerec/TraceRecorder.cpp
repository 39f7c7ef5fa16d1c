#include <tracerec/TraceRecorder.h>

#include <debugout/DebugStream.h>
#include <debugout/EchecsExecution.h>
#include <phrasebook/PhraseBook.h>
#include <term/Utf8.h>
#include <tracerec/DossierTraces.h>
#include <utilkit/SortieNommee.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the output holds before it is handed to the file.
constexpr std::size_t kBloc = 128 * 1024;

} // namespace

TraceRecorder& TraceRecorder::instance() {
    static TraceRecorder r;
    return r;
}

std::string TraceRecorder::dossierParDefaut() {
    fs::path dossier;
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s)
        dossier = fs::path(s) / "helvo";
    else if (const char* h = std::getenv("HOME"); h && *h)
        dossier = fs::path(h) / ".local" / "state" / "helvo";
    else
        dossier = fs::temp_directory_path() / "helvo";
    return dossier.string();
}

void TraceRecorder::echouer(std::string message) {
    m_erreur = std::move(message);
    DebugStream::acqFlux() << "TraceRecorder : " << m_erreur << std::endl;
    EchecsExecution::instance().signaler(m_erreur);
}

void TraceRecorder::ouvrir(const nlohmann::json& journal) {
    if (m_flux)
        terminer();
    m_erreur.clear();
    m_base.clear();
    if (m_fichierDemande.empty()) {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char nom[64];
        std::strftime(nom, sizeof nom, "trace-%Y%m%d-%H%M%S", &tm);
        m_base = (fs::path(dossierParDefaut()) / nom).string();
        m_fichier = DossierTraces::nomNumerote(m_base, 1);
    } else {
        m_fichier = m_fichierDemande;
    }
    m_dedans = m_base.empty() && SortieNommee::ecrireDedans(m_fichier);
    int fd = -1;
    if (m_dedans) {
        fd = SortieNommee::ouvrirDedans(m_fichier);
    } else {
        std::error_code ec;
        const fs::path dossier = fs::path(m_fichier).parent_path();
        if (!dossier.empty())
            fs::create_directories(dossier, ec);
        DossierTraces::retirerAbandonnes(dossier.string());
        // The temporary file sits in the same folder so that the final rename cannot cross
        // devices.
        fd = DossierTraces::creerTemporaire(m_fichier, m_temporaire);
    }
    if (fd >= 0) {
        m_flux = ::fdopen(fd, "w");
        if (!m_flux) {
            const int e = errno;
            ::close(fd);
            if (!m_dedans)
                std::remove(m_temporaire.c_str());
            errno = e;
        }
    }
    if (!m_flux) {
        echouer("cannot write the trace " + m_fichier + ": " + std::strerror(errno));
        m_temporaire.clear();
        return;
    }
    m_nbDefauts = 0;
    m_rendus.vider();
    m_libelles.vider();
    m_erreurEcriture = 0;
    m_sortie.vider();
    m_sortie.reserver(kBloc + kBloc / 4);
    m_sortie.ajouter("{\"format\":\"helvo-trace\",\"version\":1,\"journal\":");
    m_sortie.ajouter(journal.dump());
    m_sortie.ajouter(",\"defauts\":[");
}

void TraceRecorder::ajouterDefaut(const std::string& defautJson) {
    if (!m_flux)
        return;
    debutDefaut().ajouter(defautJson);
    finDefaut();
}

// The caller checks that a document is open, appends exactly one JSON value to the buffer, then
// calls finDefaut. The separator goes before the item, so the last one has no trailing comma: the
// first gets a newline, the second a comma and a newline.
TamponTrace& TraceRecorder::debutDefaut() {
    m_sortie.ajouter(m_nbDefauts++ > 0 ? ",\n" : "\n");
    return m_sortie;
}

void TraceRecorder::finDefaut() {
    if (m_sortie.taille() >= kBloc)
        vider();
}

// Needs an open stream. The buffer is emptied even when the write fails, since the remembered
// error already condemns the document.
void TraceRecorder::vider() {
    if (m_sortie.vide())
        return;
    const std::string_view texte = m_sortie.texte();
    if (std::fwrite(texte.data(), 1, texte.size(), m_flux) != texte.size() &&
        m_erreurEcriture == 0) {
        // A short write without a cause from the system still fails the document.
        m_erreurEcriture = errno ? errno : EIO;
    }
    m_sortie.vider();
}

TamponTrace TraceRecorder::prendreTampon() {
    if (m_tampons.empty())
        return {};
    TamponTrace t = std::move(m_tampons.back());
    m_tampons.pop_back();
    t.vider();
    return t;
}

void TraceRecorder::rendreTampon(TamponTrace&& tampon) {
    // A few are enough: items are made one after the other. Huge ones are not kept.
    constexpr std::size_t kMaxTampons = 4;
    // A buffer turned away stays with the caller, which frees it. The capacity test also stops the
    // roomless buffer that a closed item gives back when it is destroyed.
    if (tampon.capacite() > 0 && m_tampons.size() < kMaxTampons && tampon.capacite() <= kBloc)
        m_tampons.push_back(std::move(tampon));
}

std::string_view TraceRecorder::rendu(const std::string& code) {
    std::string_view texte;
    if (m_rendus.chercher(code, texte))
        return texte;
    // The view lasts until the cache is emptied, which a later miss can cause, so callers copy it
    // at once.
    return m_rendus.garder(code, renduJson(code));
}

// Gives the tail of an object, not a whole one: the fault item has already written {"dico":0 when
// it appends ,"reference":"...","texte":"..."} from here. This differs from what rendu keeps for
// the same code, hence a separate cache.
std::string_view TraceRecorder::libelle(std::string_view code) {
    std::string_view texte;
    if (m_libelles.chercher(code, texte))
        return texte;
    const std::string c(code);
    std::string membres = ",\"reference\":";
    membres += texteJson(c);
    membres += ",\"texte\":";
    membres += renduJson(c);
    membres += '}';
    return m_libelles.garder(code, membres);
}

std::string TraceRecorder::texteJson(const std::string& texte) {
    // Printable ASCII without a quote or a backslash is written as it stands by the JSON
    // library too; most texts are, and the library's way costs more than the rest of an item.
    bool tel = true;
    for (unsigned char c : texte)
        tel = tel && c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    if (tel) {
        std::string json;
        json.reserve(texte.size() + 2);
        json += '"';
        json += texte;
        json += '"';
        return json;
    }
    // A text of the databases may hold bytes that are not UTF-8: they are replaced as on every
    // other output, not as the JSON library would do it.
    return nlohmann::json(utf8::remplacerInvalides(texte)).dump();
}

std::string TraceRecorder::renduJson(const std::string& code) {
    return texteJson(rendreCodeAffichage(code));
}

void TraceRecorder::terminer() {
    if (!m_flux)
        return;
    m_sortie.ajouter("\n]}\n");
    vider();
    // The first failure names the cause.
    int erreur = m_erreurEcriture;
    if (!erreur && std::fflush(m_flux) != 0)
        erreur = errno;
    // A device or a FIFO has nothing to sync (fsync fails there); a plain file behind a link is
    // synced as a temporary file is.
    struct stat etat {};
    const bool synchroniser =
        !m_dedans || (::fstat(::fileno(m_flux), &etat) == 0 && S_ISREG(etat.st_mode));
    if (!erreur && synchroniser && ::fsync(::fileno(m_flux)) != 0)
        erreur = errno;
    if (std::fclose(m_flux) != 0 && !erreur)
        erreur = errno;
    m_flux = nullptr;
    if (m_dedans) {
        if (erreur)
            echouer("cannot complete the trace " + m_fichier + ": " + std::strerror(erreur));
        liberer();
        return;
    }
    if (!erreur) {
        // A time-stamped trace never replaces another one; a named one replaces what was there.
        if (!m_base.empty())
            erreur = DossierTraces::placerSansRemplacer(m_temporaire, m_base, m_fichier);
        else if (std::rename(m_temporaire.c_str(), m_fichier.c_str()) != 0)
            erreur = errno;
    }
    if (erreur) {
        echouer("cannot complete the trace " + m_fichier + ": " + std::strerror(erreur));
        std::remove(m_temporaire.c_str());
    } else if (!m_base.empty()) {
        DossierTraces::garderRecentes(fs::path(m_fichier).parent_path().string(), m_garder);
    }
    m_temporaire.clear();
    liberer();
}

void TraceRecorder::abandonner() {
    if (!m_flux)
        return;
    std::fclose(m_flux);
    m_flux = nullptr;
    if (!m_dedans)
        std::remove(m_temporaire.c_str());
    m_temporaire.clear();
    liberer();
}

// Ends the views given out by rendu and libelle; buffers still held by items are not affected.
void TraceRecorder::liberer() {
    m_rendus.vider();
    m_libelles.vider();
    m_sortie.liberer();
    m_tampons.clear();
}
