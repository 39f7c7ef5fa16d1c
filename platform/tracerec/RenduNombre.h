#pragma once

#include <tracerec/TamponTrace.h>

#include <string>
#include <string_view>

// The JSON string of a display code that presents a number ("@P1523-DIAGPH@*12.5", shown
// "12.5 V"), for a reader that writes many numbers with the same code: the text around the
// number is rendered once, through the phrase book, and each number goes in between. What it
// writes is what the phrase book renders for the whole code, as TraceRecorder::renduJson
// writes it. Valid for the dictionaries and unit order in use when it was made.
class RenduNombre {
public:
    // prefixe: the code up to the number, its "@*" (or "@\*") included.
    explicit RenduNombre(const std::string& prefixe);

    const std::string& prefixe() const { return m_prefixe; }
    // Appends the JSON string of the prefix followed by the number.
    void ajouter(TamponTrace& sortie, std::string_view nombre) const;

private:
    std::string m_prefixe;
    // The JSON text before and after the number, quotes included, when the rendering was seen to
    // keep the number apart; otherwise every number is rendered with the whole code.
    bool m_decoupe = false;
    std::string m_avant;
    std::string m_apres;
};
