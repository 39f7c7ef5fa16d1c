#include <tracerec/CTraceItemDefaut.h>

#include <tracerec/TraceRecorder.h>

#include <charconv>
#include <cmath>

// The item is kept as JSON text, not as a document tree: a log of 65,535 events is traced one
// item after the other, and building then freeing a tree per item cost more than all the rest.
// Each piece of an item is written into room reserved for its greatest size.

namespace {

using T = TamponTrace;

// Room for an unsigned or a float written by to_chars ("-1.17549435e-38"), or "null".
constexpr std::size_t kNombreMax = 24;

bool estSimple(std::string_view texte) {
    for (unsigned char c : texte)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
            return false;
    return true;
}

// A JSON string. Codes and references are plain ASCII and go out as they are; anything else is
// escaped by the JSON library (invalid UTF-8 is replaced, never written raw).
void ajouterTexte(TamponTrace& out, std::string_view texte) {
    if (!estSimple(texte)) {
        out.ajouter(TraceRecorder::texteJson(std::string(texte)));
        return;
    }
    char* p = out.reserver(texte.size() + 2);
    *p++ = '"';
    p = T::copier(p, texte);
    *p++ = '"';
    out.valider(p);
}

char* naturel(char* p, unsigned long v) {
    return std::to_chars(p, p + kNombreMax, v).ptr;
}

// A float that holds a whole number below 2 to the power 24, as to_chars writes it (the most
// common values: bytes and words of the log), at a fraction of its cost: the digits, or the
// scientific form when that is shorter ("1e+06", "1.2e+07"; a tie goes to the digits). Every
// such float was compared. Null for any other value.
char* entier(char* p, float v) {
    if (!(std::fabs(v) < 16777216.0f) || v != std::trunc(v))
        return nullptr;
    const auto n = static_cast<unsigned>(std::fabs(v));
    if (std::signbit(v))
        *p++ = '-';
    char chiffres[12];
    const auto d =
        static_cast<int>(std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr - chiffres);
    int significatifs = d;
    while (significatifs > 1 && chiffres[significatifs - 1] == '0')
        --significatifs;
    const int scientifique = significatifs + (significatifs > 1 ? 1 : 0) + 4;
    if (scientifique >= d)
        return T::copier(p, std::string_view(chiffres, static_cast<std::size_t>(d)));
    *p++ = chiffres[0];
    if (significatifs > 1) {
        *p++ = '.';
        p = T::copier(p,
                      std::string_view(chiffres + 1, static_cast<std::size_t>(significatifs - 1)));
    }
    p = T::litteral(p, "e+0");
    *p++ = static_cast<char>('0' + (d - 1));
    return p;
}

// Values that were not captured are recorded as null, and so are the values that JSON cannot
// hold (not a number, infinite: a float of the log is raw bits). A float is written with the
// fewest digits that read back as the same 32-bit float (12.46, not 12.460000038146973).
char* reel(char* p, float v) {
    if (v == 255.0f || !std::isfinite(v))
        return T::litteral(p, "null");
    if (char* fin = entier(p, v))
        return fin;
    return std::to_chars(p, p + kNombreMax, v).ptr;
}

char* km(char* p, unsigned long km) {
    if (km == 0xFFFFFFFFUL)
        return T::litteral(p, "null");
    return naturel(p, km);
}

// The opening of a context, after the comma that separates it from the one before.
constexpr std::size_t kDebutContexteMax = 32 + kNombreMax;
char* debutContexte(char* p, bool premier, bool apparition, unsigned long kilometrage) {
    if (!premier)
        *p++ = ',';
    p = apparition ? T::litteral(p, "{\"apparition\":true,\"km\":")
                   : T::litteral(p, "{\"apparition\":false,\"km\":");
    return km(p, kilometrage);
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
    TamponTrace& c = m_contextes;
    char* p = c.reserver(kDebutContexteMax + 12);
    p = debutContexte(p, c.vide(), apparition, km);
    p = T::litteral(p, ",\"groupe\":");
    c.valider(p);
    ajouterTexte(c, groupe ? std::string_view(&groupe, 1) : std::string_view());
    p = c.reserver(128 + 6 * kNombreMax);
    p = T::litteral(p, ",\"tensionBatterie\":");
    p = reel(p, tensionBatterie);
    p = T::litteral(p, ",\"donneesSEV\":");
    p = donneesSEV == 0xFF ? T::litteral(p, "null") : naturel(p, donneesSEV);
    p = T::litteral(p, ",\"vitesseVehicule\":");
    p = reel(p, vitesseVehicule);
    p = T::litteral(p, ",\"tempEau\":");
    p = reel(p, tempEau);
    p = T::litteral(p, ",\"tempExterieur\":");
    p = reel(p, tempExterieur);
    p = T::litteral(p, ",\"regime\":");
    p = reel(p, regime);
    *p++ = '}';
    c.valider(p);
}

void CTraceItemDefaut::SetContext(bool apparition, unsigned long km, const StringVector& libelles,
                                  const StringVector& valeurs) {
    if (m_clos)
        return;
    // Labels come back for every event of a fault and are remembered; values (mostly distinct
    // numbers) are rendered each time.
    TraceRecorder& recorder = TraceRecorder::instance();
    LignesContexte lignes;
    for (const std::string& l : libelles)
        lignes.ajouterLibelles(recorder.rendu(l));
    for (const std::string& v : valeurs)
        lignes.ajouterValeurs(TraceRecorder::renduJson(v));
    SetContext(apparition, km, lignes);
}

void CTraceItemDefaut::SetContext(bool apparition, unsigned long km, const LignesContexte& lignes) {
    if (m_clos)
        return;
    TamponTrace& c = m_contextes;
    const std::string_view libelles = lignes.libelles();
    const std::string_view valeurs = lignes.valeurs();
    char* p = c.reserver(kDebutContexteMax + 32 + libelles.size() + valeurs.size());
    p = debutContexte(p, c.vide(), apparition, km);
    p = T::litteral(p, ",\"libelles\":[");
    p = T::copier(p, libelles);
    p = T::litteral(p, "],\"valeurs\":[");
    p = T::copier(p, valeurs);
    p = T::litteral(p, "]}");
    c.valider(p);
}

void CTraceItemDefaut::AddTraceItem() {
    TraceRecorder& recorder = TraceRecorder::instance();
    if (m_clos || !recorder.ouvert())
        return;
    // The label is rendered first: the output is not to be touched while an item is written.
    const std::string_view libelle =
        m_libelle ? recorder.libelle(m_libelle->texte()) : std::string_view();
    TamponTrace& item = recorder.debutDefaut();
    char* p = item.reserver(32 + kNombreMax);
    p = T::litteral(p, "{\"chapitre\":");
    p = naturel(p, static_cast<unsigned long>(m_chapitre));
    p = T::litteral(p, ",\"code\":");
    item.valider(p);
    ajouterTexte(item, m_code);
    const std::string_view contextes = m_contextes.texte();
    p = item.reserver(64 + kNombreMax + libelle.size() + contextes.size());
    p = T::litteral(p, ",\"libelle\":");
    if (m_libelle) {
        p = T::litteral(p, "{\"dico\":");
        p = naturel(p, static_cast<unsigned long>(m_libelle->type()));
        p = T::copier(p, libelle);
    } else {
        p = T::litteral(p, "null");
    }
    p = T::litteral(p, ",\"contextes\":[");
    p = T::copier(p, contextes);
    p = T::litteral(p, "]}");
    item.valider(p);
    recorder.finDefaut();
}

void CTraceItemDefaut::ForcerCloture() {
    m_clos = true;
    // The item is out; its text is not kept while the rest of the log is traced.
    TraceRecorder::instance().rendreTampon(std::move(m_contextes));
    m_contextes = TamponTrace();
}
