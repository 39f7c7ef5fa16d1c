#pragma once

#include <helvo/Export.h>

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

// The failures met during a run that the screens cannot tell (a trace that could not be written,
// a lookup that failed), kept for the host: once the screens are closed it writes each one as a
// line on standard error and ends with its own exit code. Each module still writes its own line
// to the debug log; this list only gathers what the user must be told.
class HELVO_EXPORT EchecsExecution {
public:
    static EchecsExecution& instance();

    // Records a failure, told later as "helvo: MESSAGE". A text already recorded is kept once,
    // so that a failure met for every event of a long log makes one line.
    void signaler(const std::string& message);
    bool vide() const;
    // The number of different failures recorded.
    std::size_t nombre() const;
    // The first kMaxLignes of them, in the order they were met.
    std::vector<std::string> liste() const;
    // Writes those to the stream, one line each, then how many more there were.
    void ecrire(std::FILE* flux) const;
    void vider();

    static constexpr std::size_t kMaxLignes = 20;

private:
    EchecsExecution() = default;
    mutable std::mutex m_verrou;
    std::unordered_set<std::string> m_connus;
    std::vector<std::string> m_premiers;
};
