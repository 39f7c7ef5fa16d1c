#include "ChargeurJournal.h"

#include "CleDefaut.h"

#include <export/EcrivainEvenements.h>
#include <helvo/JddObj.h>
#include <sqlkit/ConnexionSqlite.h>
#include <utilkit/ReglagesHote.h>

#include <unordered_map>
#include <vector>

namespace {

// The mileage of a context whose value was not captured.
constexpr unsigned long kKmNonCapte = 0xFFFFFFFFUL;

} // namespace

ResultatJournal ChargeurJournal::charger(const std::string& chemin) {
    ResultatJournal r;
    r.debutNouveaux = r.finNouveaux = static_cast<std::uint32_t>(m_repertoire.taille());
    r.repertoire = &m_repertoire;
    ReglagesHote& reglages = ReglagesHote::instance();
    // The layout the journal reads, as it chooses it.
    r.fullCAN = reglages.fullCAN && !reglages.nomVehicule.empty();
    reglages.fichierJdd = chemin;
    JddObj jdd(reglages.nomTable);
    // A log that holds no event is a vehicle with no fault recorded: loaded, with no row.
    if (!jdd.initialiserJdd(reglages.fullCAN, reglages.nomVehicule, reglages.assoc) &&
        jdd.causeEchec() != JddObj::ECHEC_AUCUN_EVENEMENT) {
        // A database that failed is told in its own words; the others as the screens tell
        // them, without the path that the row gives.
        r.erreur = jdd.causeEchec() == JddObj::ECHEC_BASE ? ConnexionSqlite::derniereErreur()
                                                          : std::string();
        if (r.erreur.empty()) {
            r.erreur = jdd.texteEchec();
            if (const std::string prefixe = jdd.cheminJdd() + ": "; r.erreur.starts_with(prefixe))
                r.erreur.erase(0, prefixe.size());
        }
        return r;
    }

    r.charge = true;
    r.kmTotal = static_cast<std::uint32_t>(jdd.kmTotal());
    const TableauEvenements& liste = jdd.listeEvenement();
    r.nbEvenements = static_cast<std::uint32_t>(liste.size());
    const EnTeteExport entete = EnTeteExport::de(jdd, true);
    // Its rendered labels are kept by the address of the log's texts: one for each log.
    EcrivainEvenements ecrivain;
    std::unordered_map<VueCleDefaut, std::size_t, HachageCleDefaut> positions;
    // Per fault: whether its first appearance was met already.
    std::vector<bool> apparu;
    for (const Evenement* e : liste) {
        const VueCleDefaut cle{e->numLID(), e->numAbsolu(), e->vueCodeDefaut(), e->vueCodeUCE()};
        auto [place, nouveau] = positions.try_emplace(cle, r.defauts.size());
        if (nouveau) {
            ResultatJournal::Defaut d;
            const std::int64_t numero = m_repertoire.chercher(cle);
            if (numero >= 0) {
                d.numero = static_cast<std::uint32_t>(numero);
            } else {
                FicheDefaut f;
                f.numLID = e->numLID();
                f.numAbsolu = e->numAbsolu();
                f.codeDefaut = e->vueCodeDefaut();
                f.codeUCE = e->vueCodeUCE();
                f.libelleDefaut = ecrivain.libelleRendu(e->libelleDefautPartage(), false);
                f.libelleUCE = ecrivain.libelleRendu(e->libelleUCEPartage(), false);
                d.numero = m_repertoire.ajouter(std::move(f));
            }
            r.defauts.push_back(d);
            apparu.push_back(false);
        }
        ResultatJournal::Defaut& d = r.defauts[place->second];
        ++d.nbEvenements;
        d.actif = e->apparition() != nullptr && e->disparition() == nullptr;
        if (e->apparition() && !apparu[place->second]) {
            apparu[place->second] = true;
            if (e->apparition()->km() != kKmNonCapte)
                d.kmPremiereApparition = static_cast<std::uint32_t>(e->apparition()->km());
        }
        if (m_evenements) {
            ecrivain.ndjson(r.evenements, chemin, entete, *e);
        }
    }
    r.finNouveaux = static_cast<std::uint32_t>(m_repertoire.taille());
    return r;
}
