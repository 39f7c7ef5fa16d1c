#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// An ordered vector. Built with its initial room and its growth step, which it honours when it
// grows, like the container it stands for.
template <class T> class TArrayAsVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit TArrayAsVector(std::size_t upper = 10, std::size_t lower = 0, std::size_t delta = 0)
        : m_delta(delta) {
        (void)lower;
        m_items.reserve(upper);
    }

    // Appends an item; returns 1 as the original container does.
    int Add(const T& item) {
        if (m_items.size() == m_items.capacity() && m_delta > 0) {
            // The item may be one of ours: copy it before the storage moves.
            T copie(item);
            m_items.reserve(m_items.capacity() + m_delta);
            m_items.push_back(std::move(copie));
            return 1;
        }
        m_items.push_back(item);
        return 1;
    }
    void AddAt(const T& item, std::size_t index) {
        if (index >= m_items.size())
            Add(item);
        else
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes every item (owned pointers are not deleted).
    void Flush() { m_items.clear(); }
    void Detach(std::size_t index) {
        if (index < m_items.size())
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Position of the first item equal to the given one, or -1.
    int Find(const T& item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }
    bool HasMember(const T& item) const { return Find(item) >= 0; }
    unsigned GetItemsInContainer() const { return static_cast<unsigned>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Reserve(std::size_t n) { m_items.reserve(n); }

    T& operator[](std::size_t i) { return m_items[i]; }
    const T& operator[](std::size_t i) const { return m_items[i]; }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    std::size_t capacity() const { return m_items.capacity(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    std::vector<T>& vecteur() { return m_items; }
    const std::vector<T>& vecteur() const { return m_items; }

private:
    std::vector<T> m_items;
    std::size_t m_delta;
};
