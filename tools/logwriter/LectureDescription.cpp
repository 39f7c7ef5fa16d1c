/*
 * Reads the JSON form of a fault log into the DescriptionJdd that ecrireJdd writes.
 * lireDescriptionJdd checks the top level, then hands each record to enregistrement, which hands
 * each of its values to valeur. The path of the current element goes down with these calls, so
 * that an error can name it. The first problem found ends the reading with an ErreurDescription,
 * and no partial description is returned. Counts, lengths and raw bytes that contradict the rest
 * are accepted when stated outright, because damaged logs must be describable.
 */
#include <logwriter/DescriptionJson.h>

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>

using nlohmann::json;

namespace {

// Being noreturn lets callers use it as the last statement of a function that returns a value, as
// naturel does.
[[noreturn]] void erreur(const std::string& chemin, const std::string& message) {
    throw ErreurDescription(chemin + ": " + message);
}

// Refuses unknown keys so that a misspelt optional key is reported instead of silently leaving its
// default. It also establishes that objet is an object, which the key lookups after it rely on.
// The key "note" is allowed at each level and its content is ignored, which leaves room for
// remarks.
void verifierCles(const json& objet, const std::string& chemin,
                  std::initializer_list<const char*> permises) {
    if (!objet.is_object())
        erreur(chemin, "an object is expected");
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        bool connue = it.key() == "note";
        for (const char* cle : permises)
            connue = connue || it.key() == cle;
        if (!connue)
            erreur(chemin, "unknown key \"" + it.key() + "\"");
    }
}

std::string sousChemin(const std::string& chemin, const std::string& cle) {
    return chemin.empty() ? cle : chemin + "." + cle;
}

int chiffreHexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower is defined only for values of unsigned char (and EOF), hence the cast before the
    // call.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Bytes given as hexadecimal digits, two per byte, blanks allowed between bytes.
std::vector<std::uint8_t> octetsHexa(const json& valeur, const std::string& chemin) {
    if (!valeur.is_string())
        erreur(chemin, "a string of hexadecimal digits is expected");
    std::vector<std::uint8_t> octets;
    const std::string& texte = valeur.get_ref<const std::string&>();
    for (std::size_t i = 0; i < texte.size();) {
        if (texte[i] == ' ') {
            ++i;
            continue;
        }
        int fort = chiffreHexa(texte[i]);
        // The -1 stands for a digit missing at the end of the text, so an odd number of digits is
        // refused like a bad character. "0A ff" gives 0A FF, but "0 A" fails because a blank may
        // not split a pair.
        int faible = i + 1 < texte.size() ? chiffreHexa(texte[i + 1]) : -1;
        if (fort < 0 || faible < 0)
            erreur(chemin, "\"" + texte + "\" is not a sequence of hexadecimal bytes");
        octets.push_back(static_cast<std::uint8_t>(fort * 16 + faible));
        i += 2;
    }
    return octets;
}

// An unsigned number no greater than max: a JSON integer, or a string of hexadecimal digits
// (with or without 0x) when hexaPermis.
std::uint32_t naturel(const json& valeur, const std::string& chemin, std::uint32_t max,
                      bool hexaPermis = false) {
    // A number written with a decimal point is not an integer for the library, so 3.0 is refused.
    // Signed and unsigned integers are stored apart; the signed ones are tested against zero
    // before the conversion to unsigned, which would turn a negative number into a huge one.
    if (valeur.is_number_integer()) {
        if (valeur.is_number_unsigned() ? valeur.get<std::uint64_t>() <= max
                                        : valeur.get<std::int64_t>() >= 0 &&
                                              valeur.get<std::int64_t>() <= std::int64_t{max})
            return static_cast<std::uint32_t>(valeur.get<std::uint64_t>());
        erreur(chemin, valeur.dump() + " is not between 0 and " + std::to_string(max));
    }
    // The text is read as hexadecimal even without a prefix: the string "10" is 16, while the JSON
    // number 10 is ten. "0x1F4" gives 500.
    if (hexaPermis && valeur.is_string()) {
        std::string texte = valeur.get<std::string>();
        if (texte.rfind("0x", 0) == 0 || texte.rfind("0X", 0) == 0)
            texte = texte.substr(2);
        std::uint64_t v = 0;
        // Eight digits fill 32 bits, so an accepted text cannot overflow v. On a longer text v may
        // wrap, but ok is already false and the result is dropped.
        bool ok = !texte.empty() && texte.size() <= 8;
        for (char c : texte) {
            int chiffre = chiffreHexa(c);
            ok = ok && chiffre >= 0;
            v = v * 16 + static_cast<unsigned>(chiffre < 0 ? 0 : chiffre);
        }
        if (ok && v <= max)
            return static_cast<std::uint32_t>(v);
        erreur(chemin,
               valeur.dump() + " is not a hexadecimal number between 0 and " + std::to_string(max));
    }
    erreur(chemin, hexaPermis ? "an integer or a string of hexadecimal digits is expected"
                              : "an integer is expected");
}

std::uint8_t genre(const json& valeur, const std::string& chemin) {
    // Comparing a JSON value of another type with a string gives false, so a number falls through
    // to naturel.
    if (valeur == "apparition")
        return 0;
    if (valeur == "disparition")
        return 1;
    // Other strings stop here, to get a message that lists the accepted words instead of the one
    // about integers.
    if (valeur.is_string())
        erreur(chemin, "\"apparition\", \"disparition\" or a byte is expected");
    return static_cast<std::uint8_t>(naturel(valeur, chemin, 0xFF));
}

std::uint8_t typeCalculateur(const json& valeur, const std::string& chemin) {
    if (valeur == "hexa")
        return 0;
    if (valeur == "lettre")
        return 1;
    if (valeur.is_string())
        erreur(chemin, "\"hexa\", \"lettre\" or a byte is expected");
    return static_cast<std::uint8_t>(naturel(valeur, chemin, 0xFF));
}

// A value may be given as a number to encode, as raw bytes, or as neither. In the last case octets
// stays empty and the writer puts the type byte alone, as in a file cut short.
ValeurEcrite valeur(const json& objet, const std::string& chemin, bool fullCAN) {
    verifierCles(objet, chemin, {"type", "valeur", "octets"});
    if (!objet.contains("type"))
        erreur(chemin, "\"type\" is missing");
    ValeurEcrite v;
    v.type = static_cast<std::uint8_t>(naturel(objet["type"], sousChemin(chemin, "type"), 0xFF));
    if (objet.contains("valeur") && objet.contains("octets"))
        erreur(chemin, "\"valeur\" and \"octets\" exclude each other");
    if (objet.contains("octets")) {
        v.octets = octetsHexa(objet["octets"], sousChemin(chemin, "octets"));
    } else if (objet.contains("valeur")) {
        const json& nombre = objet["valeur"];
        const std::string ici = sousChemin(chemin, "valeur");
        std::optional<std::vector<std::uint8_t>> octets;
        // The marker depends on the layout as well as the type: type 3 is a 32-bit integer in the
        // classic layout and a float in the FullCAN one.
        if (nombre == "indisponible")
            octets = fullCAN ? indisponibleFullCan(v.type) : indisponibleClassique(v.type);
        else if (nombre.is_number())
            octets = fullCAN ? encoderValeurFullCan(v.type, nombre.get<double>())
                             : encoderValeurClassique(v.type, nombre.get<double>());
        else
            erreur(ici, "a number or \"indisponible\" is expected");
        // The encoders return nullopt for a type they do not know or a number that does not fit,
        // such as 300 for classic type 1. Raw octets remain the way to write such a value.
        if (!octets)
            erreur(ici, nombre.dump() + " cannot be written as a value of type " +
                            std::to_string(v.type) + " (give \"octets\")");
        v.octets = *octets;
    }
    return v;
}

EnregistrementEcrit enregistrement(const json& objet, const std::string& chemin, bool fullCAN) {
    // The allowed keys depend on the layout, so a classic field in a FullCAN record is an error
    // and not a field dropped without notice.
    if (fullCAN)
        verifierCles(
            objet, chemin,
            {"typeCalculateur", "codeDefaut", "octetUCE", "genre", "km", "nbValeurs", "valeurs"});
    else
        verifierCles(objet, chemin, {"numLID", "numAbsolu", "genre", "km", "nbValeurs", "valeurs"});
    EnregistrementEcrit e;
    // The presence test must come first: operator[] on a const JSON object requires the key to
    // exist. The reference returned points into objet, so nothing is copied.
    auto requis = [&](const char* cle) -> const json& {
        if (!objet.contains(cle))
            erreur(chemin, std::string("\"") + cle + "\" is missing");
        return objet[cle];
    };
    if (fullCAN) {
        // Optional, unlike the two fields after it; when absent the byte stays 0, the same as
        // "hexa".
        if (objet.contains("typeCalculateur"))
            e.typeCalculateur =
                typeCalculateur(objet["typeCalculateur"], sousChemin(chemin, "typeCalculateur"));
        e.codeDefaut = static_cast<std::uint16_t>(
            naturel(requis("codeDefaut"), sousChemin(chemin, "codeDefaut"), 0xFFFF, true));
        e.octetUCE = static_cast<std::uint8_t>(
            naturel(requis("octetUCE"), sousChemin(chemin, "octetUCE"), 0xFF, true));
    } else {
        e.numLID = static_cast<std::uint8_t>(
            naturel(requis("numLID"), sousChemin(chemin, "numLID"), 0xFF, true));
        // Decimal only: hexadecimal strings are not enabled here, unlike for numLID.
        e.numAbsolu = static_cast<std::uint8_t>(
            naturel(requis("numAbsolu"), sousChemin(chemin, "numAbsolu"), 0xFF));
    }
    if (objet.contains("genre"))
        e.genre = genre(objet["genre"], sousChemin(chemin, "genre"));
    if (objet.contains("km"))
        e.km = naturel(objet["km"], sousChemin(chemin, "km"), 0xFFFFFFFFu);
    if (objet.contains("nbValeurs"))
        e.nbValeurs = static_cast<std::uint8_t>(
            naturel(objet["nbValeurs"], sousChemin(chemin, "nbValeurs"), 0xFF));
    if (objet.contains("valeurs")) {
        const json& valeurs = objet["valeurs"];
        if (!valeurs.is_array())
            erreur(sousChemin(chemin, "valeurs"), "a list is expected");
        for (std::size_t i = 0; i < valeurs.size(); ++i)
            e.valeurs.push_back(
                valeur(valeurs[i], chemin + ".valeurs[" + std::to_string(i) + "]", fullCAN));
    }
    // The count takes one byte in the file. Without a stated count, 256 values would be written
    // with a count of 0, so the description has to say which count it wants.
    if (!e.nbValeurs && e.valeurs.size() > 0xFF)
        erreur(chemin, "more than 255 values: give \"nbValeurs\"");
    return e;
}

} // namespace

DescriptionJdd lireDescriptionJdd(const json& racine) {
    verifierCles(racine, "description",
                 {"format", "jddPlein", "kmTotal", "nbEnregistrements", "enregistrements",
                  "octetsFin", "longueur"});
    DescriptionJdd d;
    if (!racine.contains("format"))
        erreur("format", "missing (\"classique\" or \"fullcan\")");
    // The layout must be settled before the records are read, since enregistrement needs it to
    // choose the keys and the encoding of the values.
    if (racine["format"] == "fullcan")
        d.fullCAN = true;
    else if (racine["format"] != "classique")
        erreur("format", "\"classique\" or \"fullcan\" is expected");
    if (racine.contains("jddPlein"))
        d.jddPlein = static_cast<std::uint8_t>(naturel(racine["jddPlein"], "jddPlein", 0xFF));
    if (racine.contains("kmTotal"))
        d.kmTotal = naturel(racine["kmTotal"], "kmTotal", 0xFFFFFFFFu);
    if (racine.contains("nbEnregistrements"))
        d.nbEnregistrements = static_cast<std::uint16_t>(
            naturel(racine["nbEnregistrements"], "nbEnregistrements", 0xFFFF));
    if (racine.contains("enregistrements")) {
        const json& liste = racine["enregistrements"];
        if (!liste.is_array())
            erreur("enregistrements", "a list is expected");
        d.enregistrements.reserve(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i)
            d.enregistrements.push_back(
                enregistrement(liste[i], "enregistrements[" + std::to_string(i) + "]", d.fullCAN));
    }
    // Tested once the list has been read; a stated count lifts the limit, as it does for the
    // values of a record.
    if (!d.nbEnregistrements && d.enregistrements.size() > 0xFFFF)
        erreur("enregistrements", "more than 65535 records: give \"nbEnregistrements\"");
    if (racine.contains("octetsFin"))
        d.octetsFin = octetsHexa(racine["octetsFin"], "octetsFin");
    if (racine.contains("longueur"))
        d.longueur = naturel(racine["longueur"], "longueur", 0xFFFFFFFFu);
    return d;
}

DescriptionJdd lireDescriptionJdd(const std::string& texte) {
    json racine;
    // Turns the library's parse error into ErreurDescription, so that callers catch the same type
    // for malformed text as for a wrong description.
    try {
        racine = json::parse(texte);
    } catch (const json::parse_error& e) {
        throw ErreurDescription(std::string("description: malformed JSON: ") + e.what());
    }
    return lireDescriptionJdd(racine);
}
