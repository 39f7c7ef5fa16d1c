#include <tracerec/CTraceItemDefaut.h>

#include <phrasebook/PhraseBook.h>
#include <tracerec/TraceRecorder.h>

#include <charconv>

// The item is kept as JSON text, not as a document tree: a log of 65,535 events is traced one
// item after the other, and building then freeing a tree per item cost more than all the rest.

namespace {

// A JSON string. Codes and references are plain ASCII and go out as they are; anything else is
// escaped by the JSON library (invalid UTF-8 is replaced, never written raw).
void ajouterTexte(std::string& out, const std::string& texte) {
    for (unsigned char c : texte) {
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            out += TraceRecorder::texteJson(texte);
            return;
        }
    }
    out += '"';
    out += texte;
    out += '"';
}

void ajouterNaturel(std::string& out, unsigned long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Values that were not captured are recorded as null. A float is written with the fewest digits
// that read back as the same 32-bit float (12.46, not 12.460000038146973).
void ajouterReel(std::string& out, float v) {
    if (v == 255.0f) {
        out += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void ajouterKm(std::string& out, unsigned long km) {
    if (km == 0xFFFFFFFFUL)
        out += "null";
    else
        ajouterNaturel(out, km);
}

// Labels come back for every event of a fault and are remembered; values (mostly distinct
// numbers) are rendered each time.
void ajouterLignes(std::string& out, const StringVector& lignes, bool memoriser) {
    out += '[';
    TraceRecorder& recorder = TraceRecorder::instance();
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (i > 0)
            out += ',';
        if (memoriser)
            out += recorder.rendu(lignes[i]);
        else
            ajouterTexte(out, rendreCodeAffichage(lignes[i]));
    }
    out += ']';
}

void debutContexte(std::string& contextes, bool apparition, unsigned long km) {
    if (!contextes.empty())
        contextes += ',';
    contextes += apparition ? "{\"apparition\":true,\"km\":" : "{\"apparition\":false,\"km\":";
    ajouterKm(contextes, km);
}

} // namespace

CTraceItemDefaut::CTraceItemDefaut(E_ID_CHAPITRE chapitre)
    : m_chapitre(chapitre), m_contextes(TraceRecorder::instance().prendreTampon()) {}

CTraceItemDefaut::~CTraceItemDefaut() {
    TraceRecorder::instance().rendreTampon(std::move(m_contextes));
}

void CTraceItemDefaut::SetCodeDef(const std::string& code) {
    if (!m_clos)
        m_code = code;
}

void CTraceItemDefaut::SetLibelleDefautP(CTraceObjetPhrase* libelle) {
    m_libelle.reset(libelle);
}

void CTraceItemDefaut::SetContext(bool apparition, char groupe, unsigned long km,
                                  float tensionBatterie, unsigned char donneesSEV,
                                  float vitesseVehicule, float tempEau, float tempExterieur,
                                  float regime) {
    if (m_clos)
        return;
    std::string& c = m_contextes;
    debutContexte(c, apparition, km);
    c += ",\"groupe\":";
    ajouterTexte(c, groupe ? std::string(1, groupe) : std::string());
    c += ",\"tensionBatterie\":";
    ajouterReel(c, tensionBatterie);
    c += ",\"donneesSEV\":";
    if (donneesSEV == 0xFF)
        c += "null";
    else
        ajouterNaturel(c, donneesSEV);
    c += ",\"vitesseVehicule\":";
    ajouterReel(c, vitesseVehicule);
    c += ",\"tempEau\":";
    ajouterReel(c, tempEau);
    c += ",\"tempExterieur\":";
    ajouterReel(c, tempExterieur);
    c += ",\"regime\":";
    ajouterReel(c, regime);
    c += '}';
}

void CTraceItemDefaut::SetContext(bool apparition, unsigned long km, const StringVector& libelles,
                                  const StringVector& valeurs) {
    if (m_clos)
        return;
    debutContexte(m_contextes, apparition, km);
    m_contextes += ",\"libelles\":";
    ajouterLignes(m_contextes, libelles, true);
    m_contextes += ",\"valeurs\":";
    ajouterLignes(m_contextes, valeurs, false);
    m_contextes += '}';
}

void CTraceItemDefaut::SetContext(bool apparition, unsigned long km, const LignesContexte& lignes) {
    if (m_clos)
        return;
    debutContexte(m_contextes, apparition, km);
    m_contextes += ",\"libelles\":[";
    m_contextes += lignes.libelles();
    m_contextes += "],\"valeurs\":[";
    m_contextes += lignes.valeurs();
    m_contextes += "]}";
}

void CTraceItemDefaut::AddTraceItem() {
    TraceRecorder& recorder = TraceRecorder::instance();
    if (m_clos || !recorder.ouvert())
        return;
    // The label is rendered first: the output is not to be touched while an item is written.
    const std::string_view libelle =
        m_libelle ? recorder.libelle(m_libelle->texte()) : std::string_view();
    std::string& item = recorder.debutDefaut();
    item += "{\"chapitre\":";
    ajouterNaturel(item, static_cast<unsigned long>(m_chapitre));
    item += ",\"code\":";
    ajouterTexte(item, m_code);
    item += ",\"libelle\":";
    if (m_libelle) {
        item += "{\"dico\":";
        ajouterNaturel(item, static_cast<unsigned long>(m_libelle->type()));
        item += libelle;
    } else {
        item += "null";
    }
    item += ",\"contextes\":[";
    item += m_contextes;
    item += "]}";
    recorder.finDefaut();
}

void CTraceItemDefaut::ForcerCloture() {
    m_clos = true;
    // The item is out; its text is not kept while the rest of the log is traced.
    TraceRecorder::instance().rendreTampon(std::move(m_contextes));
    m_contextes = std::string();
}
