#pragma once

#include "CleDefaut.h"
#include "ResultatJournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The fleet view of many logs: one row per fault over all of them and one row per log. The
// logs are added in their order; a log's faults are folded into the fault rows as it is added,
// so that nothing of the log but its own row is kept.
class BilanFlotte {
public:
    enum class Forme { table, csv, json };

    // fullCAN: the layout every log is read in (it decides the columns of the fault rows).
    explicit BilanFlotte(bool fullCAN) : m_fullCAN(fullCAN) {}

    void ajouter(const std::string& fichier, const ResultatJournal& resultat);
    // Logs that could not be loaded.
    std::size_t nbEchecs() const { return m_nbEchecs; }

    // Appends the two tables in the chosen form.
    void ecrire(std::string& sortie, Forme forme) const;

    // One fault over the fleet.
    struct LigneDefaut : FicheDefaut {
        std::uint32_t nbJournaux = 0;
        std::uint64_t nbEvenements = 0;
        std::uint32_t nbActifs = 0;
        // The mileage of its first appearance in each log that gives one.
        std::vector<std::uint32_t> kmPremiereApparition;
    };
    struct LigneJournal {
        std::string fichier;
        bool charge = false;
        std::uint32_t kmTotal = 0;
        std::uint32_t nbEvenements = 0;
        std::uint32_t nbDefauts = 0;
        std::uint32_t nbActifs = 0;
        std::string erreur;
    };

    // The fault rows in their printed order: held by the most logs first, then with the most
    // events, then in the order the fleet met them.
    std::vector<const LigneDefaut*> lignesDefauts() const;

private:
    void ecrireTable(std::string& sortie) const;
    void ecrireCsv(std::string& sortie) const;
    void ecrireJson(std::string& sortie) const;

    bool m_fullCAN;
    std::size_t m_nbEchecs = 0;
    std::vector<LigneDefaut> m_defauts;
    // Looked up with the texts of a log's fault, without a copy of them.
    std::unordered_map<CleDefaut, std::size_t, HachageCleDefaut, std::equal_to<>> m_positions;
    // For each repertoire of a worker, the place in m_defauts of each of its faults by number
    // (kSansRang until met). The repertoires outlive the adding of every log.
    static constexpr std::size_t kSansRang = static_cast<std::size_t>(-1);
    std::unordered_map<const RepertoireDefauts*, std::vector<std::size_t>> m_rangsParNumero;
    std::vector<LigneJournal> m_journaux;
};
