#pragma once

// Runs a built program (helvo) in a folder and gathers its exit code, what it printed and its
// peak memory.

#include "LireTout.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct ResultatProgramme {
    int code = -1; // the exit code, or 128 + the signal that ended the program
    std::string sortie;
    std::string erreurs;
    long memoireKo = 0; // peak resident size
};

using Environnement = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct OptionsLancement {
    // Each variable set to its value, or removed when it has none.
    Environnement environnement;
    // Standard streams closed before the program starts.
    std::set<int> fermes;
    // Past it the run is killed and reads 128 + SIGKILL (a run that waits on a file fails its
    // test instead of hanging it); 0: no limit.
    int limiteSecondes = 0;
    // Standard output opened on this file (a device such as /dev/full) instead of being gathered.
    std::optional<std::filesystem::path> sortieVers;
};

// Runs the program in dossier with the arguments; standard output and error go to files of
// sorties.
inline ResultatProgramme lancerProgramme(const std::string& programme,
                                         const std::filesystem::path& dossier,
                                         std::vector<std::string> args,
                                         const std::filesystem::path& sorties,
                                         const OptionsLancement& options) {
    const std::filesystem::path out = sorties / "stdout.txt", err = sorties / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dossier.c_str()) != 0)
            ::_exit(127);
        const std::filesystem::path& versSortie = options.sortieVers ? *options.sortieVers : out;
        int fo = ::open(versSortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int fe = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fo, 1);
        ::dup2(fe, 2);
        ::close(fo);
        ::close(fe);
        for (const auto& [nom, valeur] : options.environnement) {
            if (valeur)
                ::setenv(nom.c_str(), valeur->c_str(), 1);
            else
                ::unsetenv(nom.c_str());
        }
        for (int fd : options.fermes)
            ::close(fd);
        std::vector<char*> argv{const_cast<char*>(programme.c_str())};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(programme.c_str(), argv.data());
        ::_exit(127);
    }
    int statut = 0;
    struct rusage usage {};
    if (options.limiteSecondes <= 0) {
        ::wait4(pid, &statut, 0, &usage);
    } else {
        for (int dixiemes = 0;; ++dixiemes) {
            if (::wait4(pid, &statut, WNOHANG, &usage) == pid)
                break;
            if (dixiemes == options.limiteSecondes * 10)
                ::kill(pid, SIGKILL);
            ::usleep(100'000);
        }
    }
    ResultatProgramme r;
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    r.sortie = lireTout(out);
    r.erreurs = lireTout(err);
    r.memoireKo = usage.ru_maxrss;
    return r;
}

inline ResultatProgramme lancerProgramme(const std::string& programme,
                                         const std::filesystem::path& dossier,
                                         std::vector<std::string> args,
                                         const std::filesystem::path& sorties,
                                         const Environnement& environnement = {}) {
    return lancerProgramme(programme, dossier, std::move(args), sorties,
                           OptionsLancement{environnement, {}, 0, {}});
}
