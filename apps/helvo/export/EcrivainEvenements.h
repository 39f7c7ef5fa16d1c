#pragma once

#include <helvo/Evenement.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class JddObj;
class LibellesPartages;
class SortieFlux;

// A CSV cell as RFC 4180 says: a text holding a comma, a quote or a line break is quoted, its
// quotes doubled. At most 2 * size + 2 bytes.
char* ecrireCelluleCsv(char* p, std::string_view texte);

// The header fields of a journal as the exports print them.
struct EnTeteExport {
    bool charge = false;
    unsigned jddPlein = 0;
    unsigned long kmTotal = 0;
    unsigned groupesPresents = 0;

    static EnTeteExport de(const JddObj& jdd, bool charge);
};

// Writes the events of a journal in the forms of helvo dump: the items of the JSON document
// (indented as dump(2) indents them), NDJSON lines, CSV lines and the readable text. Each
// event's fields come from one list, in one order, for every form. The rendered labels are kept
// per label text, which the events of a fault share, so a fault's label is rendered once however
// many events it has. Valid for one journal (the labels are kept by the address of their texts,
// which another journal may reuse) and the dictionaries in use when it was made.
class EcrivainEvenements {
public:
    // The event as an element of the "evenements" array: its object, indented for that place,
    // without the comma or line break that separate it from the next.
    void json(SortieFlux& sortie, const Evenement& e);
    // One line: {"fichier": ..., the header fields, the event's fields} and its line break;
    // fichier is left out when empty.
    void ndjson(SortieFlux& sortie, std::string_view fichier, const EnTeteExport& entete,
                const Evenement& e);
    void ndjson(std::string& sortie, std::string_view fichier, const EnTeteExport& entete,
                const Evenement& e);
    // The header line of the CSV, and the line of an event, each with its line break.
    void enteteCsv(SortieFlux& sortie);
    void csv(SortieFlux& sortie, const Evenement& e);
    // The readable lines of an event (number numero, from 1), each ending with a line break.
    void texte(SortieFlux& sortie, std::size_t numero, const Evenement& e, bool fullCAN);

    // A label rendered through the phrase book, its invalid UTF-8 replaced; as a JSON string
    // (quotes included) when json.
    const std::string& libelleRendu(const Evenement::TextePartage& code, bool json);

    // A label rendered, as text and as a JSON string.
    struct Rendus {
        std::string texte;
        std::string json;
    };
    // The label code rendered, as writing it does.
    static Rendus rendre(const Evenement::TextePartage& code);
    // From now on, the labels are asked first of partages, which the writers of other threads
    // may share, and rendered by this writer only when partages has none to give (null: the
    // writer's own only). partages outlives the writing.
    void partager(LibellesPartages* partages) { m_partages = partages; }

private:
    // At most what any form of the event takes, its labels rendered.
    std::size_t borne(const Evenement& e);
    char* ecrireNdjson(char* p, std::string_view fichier, const EnTeteExport& entete,
                       const Evenement& e);

    const Rendus& rendus(const Evenement::TextePartage& code);

    std::unordered_map<const std::string*, Rendus> m_rendus;
    LibellesPartages* m_partages = nullptr;
    // The labels asked lately, by the address of their text, in front of the table.
    struct Recent {
        const std::string* code;
        const Rendus* rendus = nullptr;
    };
    static constexpr std::size_t kRecents = 256;
    Recent m_recents[kRecents];
};
