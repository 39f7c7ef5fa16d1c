#pragma once

#include <term/ToucheTerminal.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

// Turns the bytes a terminal sends into keys. Pure: it is fed bytes with recevoir() and told how
// much time passed without a byte with tempsEcoule(), so the escape delay is exact in tests.
//
// Understood spellings: xterm (ESC O P..S, ESC [ 15~ ..., ESC [ H/F, modifiers "1;2"), rxvt
// (ESC [ 11~ ..., ESC [ 7~/8~, shifted '$' and control '^' finals), the Linux console
// (ESC [ [ A..E, ESC [ 1~/4~), application keypad (ESC O M, ESC O p..y). Esc followed by a digit
// within the delay stands for that function key, 0 for F10. A lone Esc is reported once the
// delay has passed. Unknown sequences are swallowed whole; no input yields anything but keys.
class DecodeurTouches {
public:
    static constexpr int kDelaiEchapMs = 1000;

    explicit DecodeurTouches(int delaiEchapMs = kDelaiEchapMs) : m_delai(delaiEchapMs) {}

    void recevoir(std::string_view octets);
    // Time that passed since the last byte; a pending Esc becomes a key once the delay is over.
    void tempsEcoule(int ms);
    // The input ended: whatever is pending is settled as if the delay had passed.
    void terminer();

    // A sequence started and waits for more bytes or for the delay.
    bool enAttente() const { return !m_tampon.empty(); }
    // Milliseconds before the pending sequence is settled; -1 when nothing is pending.
    int delaiRestant() const {
        return enAttente() ? (m_delai > m_ecoule ? m_delai - m_ecoule : 0) : -1;
    }

    std::optional<ToucheTerminal> suivante();
    bool vide() const { return m_touches.empty(); }

private:
    void analyser();
    // Decodes m_tampon from its start; returns the bytes used, 0 when more are needed.
    std::size_t decoderSequence(bool fin);
    void emettre(ToucheTerminal t) { m_touches.push_back(t); }

    int m_delai;
    int m_ecoule = 0;
    std::string m_tampon;
    std::deque<ToucheTerminal> m_touches;
};
