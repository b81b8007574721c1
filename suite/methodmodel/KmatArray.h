#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// An array of owned elements with a count. Slots are filled lazily: ElementAt creates an empty
// element in a slot on first access. The array owns every element it holds; it cannot be copied.
template <class T>
class KmatArray
{
public:
    explicit KmatArray(qsizetype count = 0) { SetSize(count); }
    KmatArray(const KmatArray&) = delete;
    KmatArray& operator=(const KmatArray&) = delete;
    KmatArray(KmatArray&&) noexcept = default;
    KmatArray& operator=(KmatArray&&) noexcept = default;

    qsizetype GetSize() const { return qsizetype(m_elements.size()); }

    // Keeps the first n elements and deletes the rest; new slots start empty.
    void SetSize(qsizetype n) { m_elements.resize(size_t(qMax<qsizetype>(0, n))); }

    // Element i, created on first access; an index beyond the end grows the array to it.
    // A negative index gives nullptr.
    T* ElementAt(qsizetype i)
    {
        if (i < 0)
            return nullptr;
        if (i >= GetSize())
            SetSize(i + 1);
        auto& slot = m_elements[size_t(i)];
        if (!slot)
            slot = std::make_unique<T>();
        return slot.get();
    }

    // Appends a copy of the value and returns the new element.
    T* Add(const T& value)
    {
        m_elements.push_back(std::make_unique<T>(value));
        return m_elements.back().get();
    }

private:
    std::vector<std::unique_ptr<T>> m_elements;
};
