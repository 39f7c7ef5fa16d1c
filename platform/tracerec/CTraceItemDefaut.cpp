#include <tracerec/CTraceItemDefaut.h>

#include <phrasebook/PhraseBook.h>
#include <tracerec/TraceRecorder.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

namespace {

// Values that were not captured are recorded as null. A float is written with the fewest digits
// that read back as the same 32-bit float (12.46, not 12.460000038146973).
nlohmann::json reel(float v) {
    if (v == 255.0f)
        return nullptr;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

nlohmann::json rendre(const StringVector& lignes) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& l : lignes)
        out.push_back(rendreCodeAffichage(l));
    return out;
}

} // namespace

CTraceItemDefaut::CTraceItemDefaut(E_ID_CHAPITRE chapitre)
    : m_item(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    (*m_item)["chapitre"] = static_cast<int>(chapitre);
    (*m_item)["code"] = "";
    (*m_item)["libelle"] = nullptr;
    (*m_item)["contextes"] = nlohmann::json::array();
}

CTraceItemDefaut::~CTraceItemDefaut() = default;

void CTraceItemDefaut::SetCodeDef(const std::string& code) {
    if (!m_clos)
        (*m_item)["code"] = code;
}

void CTraceItemDefaut::SetLibelleDefautP(CTraceObjetPhrase* libelle) {
    m_libelle.reset(libelle);
    if (!m_clos && m_libelle) {
        (*m_item)["libelle"] = {{"dico", static_cast<int>(m_libelle->type())},
                                {"reference", m_libelle->texte()},
                                {"texte", m_libelle->texteRendu()}};
    }
}

void CTraceItemDefaut::SetContext(bool apparition, char groupe, unsigned long km,
                                  float tensionBatterie, unsigned char donneesSEV,
                                  float vitesseVehicule, float tempEau, float tempExterieur,
                                  float regime) {
    if (m_clos)
        return;
    nlohmann::json ctx = {
        {"apparition", apparition},
        {"km", km == 0xFFFFFFFFUL ? nlohmann::json(nullptr) : nlohmann::json(km)},
        {"groupe", groupe ? std::string(1, groupe) : std::string()},
        {"tensionBatterie", reel(tensionBatterie)},
        {"donneesSEV", donneesSEV == 0xFF ? nlohmann::json(nullptr) : nlohmann::json(donneesSEV)},
        {"vitesseVehicule", reel(vitesseVehicule)},
        {"tempEau", reel(tempEau)},
        {"tempExterieur", reel(tempExterieur)},
        {"regime", reel(regime)}};
    (*m_item)["contextes"].push_back(std::move(ctx));
}

void CTraceItemDefaut::SetContext(bool apparition, unsigned long km, const StringVector& libelles,
                                  const StringVector& valeurs) {
    if (m_clos)
        return;
    nlohmann::json ctx = {{"apparition", apparition},
                          {"km", km == 0xFFFFFFFFUL ? nlohmann::json(nullptr) : nlohmann::json(km)},
                          {"libelles", rendre(libelles)},
                          {"valeurs", rendre(valeurs)}};
    (*m_item)["contextes"].push_back(std::move(ctx));
}

void CTraceItemDefaut::AddTraceItem() {
    if (!m_clos)
        TraceRecorder::instance().ajouterDefaut(*m_item);
}

void CTraceItemDefaut::ForcerCloture() {
    m_clos = true;
    // The item is out; its memory is not kept while the rest of the log is traced.
    m_item = std::make_unique<nlohmann::json>(nlohmann::json::object());
}
