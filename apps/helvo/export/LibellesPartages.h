#pragma once

#include "EcrivainEvenements.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

// The labels of one writing, shared by the writers of its threads: each label, known by the
// address of its text, is rendered by the first writer that asks for it and read by the others.
// Nothing is locked. A writer that asks for a label another one is still rendering, or once the
// table is half full, is told so and renders the label for itself: the table never fills, and
// no writer waits for another. The renderings stay as long as the table.
class LibellesPartages {
public:
    using Rendus = EcrivainEvenements::Rendus;

    // Room for the labels of about nbEvenements events (two each), within a bound.
    explicit LibellesPartages(std::size_t nbEvenements);
    ~LibellesPartages();
    LibellesPartages(const LibellesPartages&) = delete;
    LibellesPartages& operator=(const LibellesPartages&) = delete;

    // The rendering of the label code (not null), rendered here when this is the first call to
    // ask for it; null when another thread is rendering it, or when the table has no room left.
    const Rendus* trouver(const Evenement::TextePartage& code);

    std::size_t capacite() const { return m_masque + 1; }

private:
    struct Case {
        std::atomic<const std::string*> cle{nullptr};
        std::atomic<const Rendus*> rendus{nullptr};
    };

    const std::size_t m_masque;
    const std::unique_ptr<Case[]> m_cases;
    std::atomic<std::size_t> m_occupees{0};
};
