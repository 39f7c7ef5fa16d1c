#pragma once

#include <helvo/Export.h>

#include <map>
#include <string>

// A settings file in INI form, read once, on the first lookup. Sections and keys are
// case-insensitive, as in the Windows settings files that the library was written for.
class HELVO_EXPORT GestINIBase {
public:
    // The path may be written the Windows way (see cheminLocal); empty means no file.
    explicit GestINIBase(const std::string& chemin);
    virtual ~GestINIBase();

    // The value of the key in the section; the default when the file, the section or the key is
    // missing, and when the file is malformed (the problem then goes to the debug stream).
    std::string LireFichierINI(const std::string& section, const std::string& cle,
                               const std::string& defaut) const;

    // Reads the file now: false, with the message naming the file and the line, when it cannot
    // be read or is malformed. A missing file is not an error.
    bool verifier(std::string& erreur) const;

    const std::string& chemin() const { return m_chemin; }

private:
    void charger() const;

    std::string m_chemin;
    mutable bool m_charge = false;
    mutable std::string m_erreur;
    mutable std::map<std::string, std::string> m_valeurs; // "section\nkey" in lower case
};
