#pragma once

// Runs helvo in a work folder as the tests of this folder need it: with a time limit (a run
// that waits on a file must fail the test, not hang it), some standard streams possibly
// closed, and the peak memory of the run.

#include "LancerHelvo.h"

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Lancement {
    std::vector<std::string> args;
    std::set<int> fermes;    // standard streams closed before helvo starts
    int limiteSecondes = 20; // past it the run is killed and reads 128 + SIGKILL
};

struct Issue {
    int code = -1;
    std::string sortie;
    std::string erreurs;
    long memoireKo = 0; // peak resident size
};

inline Issue lancerHelvo(const std::filesystem::path& dossier, const std::filesystem::path& sorties,
                         Lancement l) {
    const auto out = sorties / "stdout.txt", err = sorties / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dossier.c_str()) != 0)
            ::_exit(127);
        int fo = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int fe = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fo, 1);
        ::dup2(fe, 2);
        ::close(fo);
        ::close(fe);
        ::setenv("HELVO_DATA_DIR", HELVO_DATA_DIR, 1);
        ::unsetenv("HELVO_CONFIG");
        for (int fd : l.fermes)
            ::close(fd);
        std::vector<char*> argv{const_cast<char*>(HELVO_BIN)};
        for (auto& a : l.args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(HELVO_BIN, argv.data());
        ::_exit(127);
    }
    int statut = 0;
    struct rusage usage {};
    for (int dixiemes = 0;; ++dixiemes) {
        if (::wait4(pid, &statut, WNOHANG, &usage) == pid)
            break;
        if (dixiemes == l.limiteSecondes * 10)
            ::kill(pid, SIGKILL);
        ::usleep(100'000);
    }
    Issue r;
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    r.sortie = lireTout(out);
    r.erreurs = lireTout(err);
    r.memoireKo = usage.ru_maxrss;
    return r;
}
