#pragma once

#include <helvo/Export.h>

#include <memory>
#include <string>
#include <utility>

// One row of a fault-log list: the window keeps a copy of each row it is given.
class HELVO_EXPORT AffichageJDD {
public:
    // A label text that the rows of one fault share: it is never changed once made, so a copy
    // of a row may point at the same text. The lists hold tens of thousands of rows for a few
    // thousand faults.
    using TextePartage = std::shared_ptr<const std::string>;
    static TextePartage partager(const std::string& texte) {
        return texte.empty() ? TextePartage() : std::make_shared<const std::string>(texte);
    }

    void numLID(int v) { m_numLID = v; }
    void numAbsolu(int v) { m_numAbsolu = v; }
    void codeDefaut(const std::string& v) { m_codeDefaut = v; }
    void codeDefaut(std::string&& v) { m_codeDefaut = std::move(v); }
    void codeUCE(const std::string& v) { m_codeUCE = v; }
    void codeUCE(std::string&& v) { m_codeUCE = std::move(v); }
    void libelleDefaut(const std::string& v) { m_libelleDefaut = partager(v); }
    void libelleDefaut(TextePartage v) { m_libelleDefaut = std::move(v); }
    void libelleUCE(const std::string& v) { m_libelleUCE = v; }
    void libelleUCE(std::string&& v) { m_libelleUCE = std::move(v); }
    void kmApparition(unsigned long v) { m_kmApparition = v; }
    void kmDisparition(unsigned long v) { m_kmDisparition = v; }
    void nbApparitions(unsigned int v) { m_nbApparitions = v; }
    void estApparu(bool v) { m_estApparu = v; }
    void aDisparu(bool v) { m_aDisparu = v; }
    void defautPermanent(bool v) { m_defautPermanent = v; }

    int numLID() const { return m_numLID; }
    int numAbsolu() const { return m_numAbsolu; }
    const std::string& codeDefaut() const { return m_codeDefaut; }
    const std::string& codeUCE() const { return m_codeUCE; }
    const std::string& libelleDefaut() const {
        return m_libelleDefaut ? *m_libelleDefaut : texteVide();
    }
    const std::string& libelleUCE() const { return m_libelleUCE; }
    unsigned long kmApparition() const { return m_kmApparition; }
    unsigned long kmDisparition() const { return m_kmDisparition; }
    unsigned int nbApparitions() const { return m_nbApparitions; }
    bool estApparu() const { return m_estApparu; }
    bool aDisparu() const { return m_aDisparu; }
    bool defautPermanent() const { return m_defautPermanent; }

private:
    static const std::string& texteVide() {
        static const std::string vide;
        return vide;
    }

    int m_numLID = 0;
    int m_numAbsolu = 0;
    std::string m_codeDefaut;
    std::string m_codeUCE;
    TextePartage m_libelleDefaut;
    std::string m_libelleUCE;
    unsigned long m_kmApparition = 0;
    unsigned long m_kmDisparition = 0;
    unsigned int m_nbApparitions = 0;
    bool m_estApparu = false;
    bool m_aDisparu = false;
    bool m_defautPermanent = false;
};
