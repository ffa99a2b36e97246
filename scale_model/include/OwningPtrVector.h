#pragma once

#include <cstddef>
#include <vector>

// An ordered vector of object pointers that owns its elements: clearing or destroying the vector
// deletes every element, in list order. Erase takes one element out without deleting it.
template <typename T>
class COwningPtrVector
{
public:
    COwningPtrVector() = default;
    COwningPtrVector(const COwningPtrVector &) = delete;
    COwningPtrVector &operator=(const COwningPtrVector &) = delete;
    ~COwningPtrVector() { DeleteAll(); }

    void Append(T *item) { m_items.push_back(item); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    T *operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }

    // Takes the element at index out of the vector without deleting it.
    T *Erase(int index)
    {
        T *item = m_items[static_cast<std::size_t>(index)];
        m_items.erase(m_items.begin() + index);
        return item;
    }

    void Swap(COwningPtrVector &other) { m_items.swap(other.m_items); }

    int IndexOf(const T *item) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == item)
                return static_cast<int>(i);
        }
        return -1;
    }

    void DeleteAll()
    {
        // Take the elements out first, so that a destructor that looks at this vector sees it empty.
        std::vector<T *> items;
        items.swap(m_items);
        for (T *item : items)
            delete item;
    }

    typename std::vector<T *>::iterator begin() { return m_items.begin(); }
    typename std::vector<T *>::iterator end() { return m_items.end(); }
    typename std::vector<T *>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T *>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T *> m_items;
};
