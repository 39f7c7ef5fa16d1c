#pragma once

#include <helvo/Evenement.h>

#include <string>
#include <string_view>
#include <unordered_map>

class JddObj;

// The header fields of a journal as the exports print them.
struct EnTeteExport {
    bool charge = false;
    unsigned jddPlein = 0;
    unsigned long kmTotal = 0;
    unsigned groupesPresents = 0;

    static EnTeteExport de(const JddObj& jdd, bool charge);
};

// Appends texte as a CSV cell (RFC 4180): a cell holding a comma, a quote or a line break is
// quoted, its quotes doubled.
void celluleCsv(std::string& sortie, std::string_view texte);

// Writes the events of a journal in the forms of helvo dump: the items of the JSON document
// (indented as dump(2) indents them), NDJSON lines, CSV lines and the readable text. Each
// event's fields come from one list, in one order, for every form. The rendered labels are kept
// per label text, which the events of a fault share, so a fault's label is rendered once however
// many events it has. Valid for the dictionaries in use when it was made.
class EcrivainEvenements {
public:
    // The event as an element of the "evenements" array: its object, indented for that place,
    // without the comma or line break that separate it from the next.
    void json(std::string& sortie, const Evenement& e);
    // One line: {"fichier": ..., the header fields, the event's fields}, without line break;
    // fichier is left out when empty.
    void ndjson(std::string& sortie, std::string_view fichier, const EnTeteExport& entete,
                const Evenement& e);
    // The header line of the CSV, and the line of an event (without line break).
    void enteteCsv(std::string& sortie);
    void csv(std::string& sortie, const Evenement& e);
    // The readable lines of an event (number numero, from 1), each ending with a line break.
    void texte(std::string& sortie, std::size_t numero, const Evenement& e, bool fullCAN);

    // A label rendered through the phrase book, its invalid UTF-8 replaced; as JSON string
    // (quotes included) when json.
    const std::string& libelleRendu(const Evenement::TextePartage& code, bool json);

private:
    std::unordered_map<const std::string*, std::string> m_rendus;
    std::unordered_map<const std::string*, std::string> m_rendusJson;
};
