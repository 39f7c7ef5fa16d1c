#include <tracerec/RenduNombre.h>

#include <phrasebook/PhraseBook.h>
#include <tracerec/TraceRecorder.h>

#include <nlohmann/json.hpp>

namespace {

// The characters a number text may hold ("-12.5", "1e+28", "-nan", "inf", a decimal comma):
// none starts a display code and none is escaped in JSON.
bool estNombre(std::string_view texte) {
    for (char c : texte) {
        const bool chiffre = c >= '0' && c <= '9';
        const bool lettre = c >= 'a' && c <= 'z';
        if (!chiffre && !lettre && c != '.' && c != ',' && c != '-' && c != '+')
            return false;
    }
    return !texte.empty();
}

bool estUtf8(const std::string& texte) {
    using nlohmann::json;
    // Invalid bytes are replaced by one and dropped by the other.
    return json(texte).dump(-1, ' ', false, json::error_handler_t::replace) ==
           json(texte).dump(-1, ' ', false, json::error_handler_t::ignore);
}

} // namespace

RenduNombre::RenduNombre(const std::string& prefixe) : m_prefixe(prefixe) {
    const bool finitParNombre = m_prefixe.ends_with("@*") || m_prefixe.ends_with("@\\*");
    if (!finitParNombre)
        return;
    // The phrase book joins the number to the text of the code before it; find where it goes by
    // rendering two numbers that differ in their one digit, then check a number with every kind
    // of character against the pieces.
    const std::string un = rendreCodeAffichage(m_prefixe + "1");
    const std::string deux = rendreCodeAffichage(m_prefixe + "2");
    if (un.size() != deux.size())
        return;
    std::size_t k = 0;
    while (k < un.size() && un[k] == deux[k])
        ++k;
    if (k == un.size() || un[k] != '1' || deux[k] != '2' ||
        un.compare(k + 1, std::string::npos, deux, k + 1, std::string::npos) != 0)
        return;
    const std::string avant = un.substr(0, k);
    const std::string apres = un.substr(k + 1);
    const std::string essai = "-1234567890.5e+38,nanif";
    if (rendreCodeAffichage(m_prefixe + essai) != avant + essai + apres)
        return;
    // Escaping a valid text is done character by character, so the pieces can be escaped apart.
    if (!estUtf8(avant) || !estUtf8(apres))
        return;
    m_avant = TraceRecorder::texteJson(avant);
    m_avant.pop_back();
    m_apres = TraceRecorder::texteJson(apres);
    m_apres.erase(0, 1);
    m_decoupe = true;
}

void RenduNombre::ajouter(TamponTrace& sortie, std::string_view nombre) const {
    if (m_decoupe && estNombre(nombre)) {
        char* p = sortie.reserver(m_avant.size() + nombre.size() + m_apres.size());
        p = TamponTrace::copier(p, m_avant);
        p = TamponTrace::copier(p, nombre);
        sortie.valider(TamponTrace::copier(p, m_apres));
        return;
    }
    sortie.ajouter(TraceRecorder::renduJson(m_prefixe + std::string(nombre)));
}
