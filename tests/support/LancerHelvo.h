#pragma once

// Runs a built program (helvo) in a folder and gathers its exit code and what it printed.

#include "LireTout.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct ResultatProgramme {
    int code = -1; // the exit code, or 128 + the signal that ended the program
    std::string sortie;
    std::string erreurs;
};

// Runs the program in dossier with the arguments; standard output and error go to files of
// sorties. Each variable of environnement is set to its value, or removed when it has none.
inline ResultatProgramme lancerProgramme(
    const std::string& programme, const std::filesystem::path& dossier,
    std::vector<std::string> args, const std::filesystem::path& sorties,
    const std::vector<std::pair<std::string, std::optional<std::string>>>& environnement = {}) {
    const std::filesystem::path out = sorties / "stdout.txt", err = sorties / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dossier.c_str()) != 0)
            ::_exit(127);
        int fo = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int fe = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fo, 1);
        ::dup2(fe, 2);
        for (const auto& [nom, valeur] : environnement) {
            if (valeur)
                ::setenv(nom.c_str(), valeur->c_str(), 1);
            else
                ::unsetenv(nom.c_str());
        }
        std::vector<char*> argv{const_cast<char*>(programme.c_str())};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(programme.c_str(), argv.data());
        ::_exit(127);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    ResultatProgramme r;
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    r.sortie = lireTout(out);
    r.erreurs = lireTout(err);
    return r;
}
