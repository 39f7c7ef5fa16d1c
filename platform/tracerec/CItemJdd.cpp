/*
 * Collects parameters, replacing the value when a name comes again, then hands them to the shared
 * TraceRecorder as the journal that opens the document.
 */
#include <tracerec/CItemJdd.h>

#include <tracerec/TraceRecorder.h>

#include <nlohmann/json.hpp>

CItemJdd::CItemJdd(const std::string& km, bool jddPlein) : m_km(km), m_jddPlein(jddPlein) {}

CItemJdd::~CItemJdd() {
    // An item that was not added leaves the recorder's document alone; if ouvrir failed, terminer
    // finds no stream and returns.
    if (m_ajoute)
        TraceRecorder::instance().terminer();
}

void CItemJdd::SetParam(const std::string& nom, const std::string& valeur) {
    for (auto& p : m_params) {
        if (p.first == nom) {
            p.second = valeur;
            return;
        }
    }
    m_params.emplace_back(nom, valeur);
}

void CItemJdd::AddTraceItem() {
    nlohmann::ordered_json parametres = nlohmann::ordered_json::object();
    for (const auto& [nom, valeur] : m_params)
        parametres[nom] = valeur;
    nlohmann::json journal = {{"km", m_km}, {"jddPlein", m_jddPlein}, {"parametres", parametres}};
    TraceRecorder::instance().ouvrir(journal);
    m_ajoute = true;
}
