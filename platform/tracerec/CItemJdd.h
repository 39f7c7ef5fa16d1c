#pragma once

#include <tracerec/CTraceItem.h>

#include <string>
#include <utility>
#include <vector>

// The log item of the trace: the vehicle mileage, the log-full flag and named parameters.
// Adding it opens the run's trace document; the fault items added while it lives follow it,
// and its destruction completes the document.
class CItemJdd : public CTraceItem {
public:
    CItemJdd(const std::string& km, bool jddPlein);
    ~CItemJdd() override;

    void SetParam(const std::string& nom, const std::string& valeur);
    void AddTraceItem() override;

    const std::string& km() const { return m_km; }
    bool jddPlein() const { return m_jddPlein; }
    const std::vector<std::pair<std::string, std::string>>& parametres() const { return m_params; }

private:
    std::string m_km;
    bool m_jddPlein;
    std::vector<std::pair<std::string, std::string>> m_params;
    bool m_ajoute = false;
};
