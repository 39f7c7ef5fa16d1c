#pragma once

#include "CleDefaut.h"
#include "ResultatJournal.h"

#include <cstdint>
#include <functional>
#include <optional>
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

    // Appends the two tables in the chosen form; the mileages of the fault rows are worked out
    // by that many threads.
    void ecrire(std::string& sortie, Forme forme, unsigned fils = 1) const;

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

    // The smallest, middle and largest mileage of a fault's first appearance over the logs.
    struct Kilometrages {
        std::uint32_t min, mediane, max;
    };

private:
    // Of each row of m_defauts, in its order.
    using TousKilometrages = std::vector<std::optional<Kilometrages>>;
    TousKilometrages kilometrages(unsigned fils) const;
    const std::optional<Kilometrages>& kilometrages(const TousKilometrages& km,
                                                    const LigneDefaut* l) const {
        return km[static_cast<std::size_t>(l - m_defauts.data())];
    }
    void ecrireTable(std::string& sortie, const TousKilometrages& km) const;
    void ecrireCsv(std::string& sortie, const TousKilometrages& km) const;
    void ecrireJson(std::string& sortie, const TousKilometrages& km) const;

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
