/*
 * Sorts each variable into one of three paths and appends its label and value lines to the
 * LignesContexte it is given. One-byte variables of a low type come from a table indexed by type
 * and byte. Others are split into label, code and number text, and the rendered label and prefix
 * are reused while they stay the same. What fits neither is formatted in full by formater, which
 * also fills the table, through shared scratch members.
 */
#include "CacheLignesVariables.h"

#include "GestionnaireContexteJDDFullCan.h"

#include <debugout/DebugStream.h>
#include <tracerec/TraceRecorder.h>

namespace {

// The trace of the log is written by the loading state, and its debug lines keep its name.
const char* const kSource = "src\\eAcces";

} // namespace

void CacheLignesVariables::ajouter(const VaJDD& va, unsigned j, bool apparition,
                                   LignesContexte& lignes) {
    const unsigned n = va.getNbOctetValeur();
    if (DebugStream::actif())
        DebugStream::acqFlux(kSource)
            << (apparition ? "A lesVA[" : "B lesVA[") << j << "] nbOctet = " << n << std::endl;
    const unsigned char type = va.getTypeVA();
    // The bytes as the variable gives them, zeros beyond what it holds.
    constexpr unsigned kOctetsMax = 8;
    char octets[kOctetsMax] = {};
    // The size is checked before getValeurVA fills the fixed buffer: a 9-byte variable goes to
    // ajouterSansMemoire, which sizes its buffer from n.
    if (n == 0 || n > kOctetsMax || n != GestionnaireContexteJDDFullCan::tailleConnue(type)) {
        ajouterSansMemoire(va, type, n, lignes);
        return;
    }
    va.getValeurVA(octets);
    if (n == 1 && type < kTypesRetenus) {
        ajouterOctet(type, octets[0], lignes);
        return;
    }
    const std::string* libelle = nullptr;
    const std::string* code = nullptr;
    char nombre[GestionnaireContexteJDDFullCan::kTailleNombre];
    unsigned longueur = 0;
    if (!GestionnaireContexteJDDFullCan::decouperValeurVA(type, octets, n, libelle, code, nombre,
                                                          longueur)) {
        ajouterSansMemoire(va, type, n, lignes);
        return;
    }
    Numerique& num = m_numeriques[type];
    // Compared by address, not by text: the label is rendered again only when decouperValeurVA
    // points to another string for this type.
    if (num.libelle != libelle) {
        num.libelle = libelle;
        num.libelleJson = TraceRecorder::instance().rendu(*libelle);
    }
    lignes.ajouterLibelles(num.libelleJson);
    if (longueur == 0) {
        lignes.ajouterValeurs(TraceRecorder::instance().rendu(*code));
        return;
    }
    if (!num.valeur || num.valeur->prefixe() != *code)
        num.valeur = std::make_unique<RenduNombre>(*code);
    num.valeur->ajouter(lignes.nouvelleValeur(), std::string_view(nombre, longueur));
}

void CacheLignesVariables::ajouterOctet(unsigned char type, char octet, LignesContexte& lignes) {
    if (m_rendus.empty())
        m_rendus.resize(kTypesRetenus * 256);
    // The cast keeps the index in the row of the type where char is signed: type 3 with byte 0x80
    // gives 3 * 256 + 128 = 896, not 640.
    Rendu& r = m_rendus[type * 256u + static_cast<unsigned char>(octet)];
    // kAbsent marks an entry not filled yet; the size test below keeps stored offsets under it and
    // lengths within 16 bits.
    if (r.libelles == kAbsent) {
        formater(type, &octet, 1);
        const std::string_view l = m_rendu.libelles();
        const std::string_view v = m_rendu.valeurs();
        constexpr std::size_t kLongueurMax = 0xFFFF;
        if (l.size() > kLongueurMax || v.size() > kLongueurMax ||
            m_textes.size() + l.size() + v.size() >= kAbsent) {
            // Phrases too long to be kept: rendered each time.
            lignes.ajouterLibelles(l);
            lignes.ajouterValeurs(v);
            return;
        }
        r.libelles = garder(l);
        r.valeurs = garder(v);
        r.longueurLibelles = static_cast<std::uint16_t>(l.size());
        r.longueurValeurs = static_cast<std::uint16_t>(v.size());
    }
    // Taken after garder, since appending may move the characters of m_textes.
    const std::string_view textes(m_textes);
    lignes.ajouterLibelles(textes.substr(r.libelles, r.longueurLibelles));
    lignes.ajouterValeurs(textes.substr(r.valeurs, r.longueurValeurs));
}

// Returns an offset, which stays valid when m_textes is reallocated. A new text starts at the old
// end: 12 characters added to 40 are found at 40.
std::uint32_t CacheLignesVariables::garder(std::string_view texte) {
    auto [it, nouveau] =
        m_positions.try_emplace(std::string(texte), static_cast<std::uint32_t>(m_textes.size()));
    if (nouveau)
        m_textes += texte;
    return it->second;
}

void CacheLignesVariables::ajouterSansMemoire(const VaJDD& va, unsigned char type, unsigned n,
                                              LignesContexte& lignes) {
    m_octetsLongs.assign(n, 0);
    if (n > 0)
        va.getValeurVA(m_octetsLongs.data());
    formater(type, n > 0 ? m_octetsLongs.data() : nullptr, n);
    lignes.ajouterLibelles(m_rendu.libelles());
    lignes.ajouterValeurs(m_rendu.valeurs());
}

// Each call replaces the lines of the one before, so callers take them from m_rendu first.
void CacheLignesVariables::formater(unsigned char type, const char* octets, unsigned n) {
    m_libelles.clear();
    m_valeurs.clear();
    m_rendu.vider();
    GestionnaireContexteJDDFullCan::formaterVA(type, octets, n, m_libelles, m_valeurs);
    TraceRecorder& recorder = TraceRecorder::instance();
    for (const std::string& l : m_libelles)
        m_rendu.ajouterLibelles(recorder.rendu(l));
    for (const std::string& v : m_valeurs)
        m_rendu.ajouterValeurs(recorder.rendu(v));
}
