#pragma once

// Bounds-checked helpers for the index operations of the method model's lists.
#include <QList>

#include <algorithm>

namespace methodmodel {

template <class T>
T* itemAt(QList<T>& list, int i)
{
    return i >= 0 && i < list.size() ? &list[i] : nullptr;
}

template <class T>
const T* itemAt(const QList<T>& list, int i)
{
    return i >= 0 && i < list.size() ? &list.at(i) : nullptr;
}

// Inserts a default item at i, clamped into [0, size], and returns it.
template <class T>
T* insertAt(QList<T>& list, int i)
{
    const qsizetype at = std::clamp<qsizetype>(i, 0, list.size());
    list.insert(at, T());
    return &list[at];
}

template <class T>
void removeAt(QList<T>& list, int i)
{
    if (i >= 0 && i < list.size())
        list.removeAt(i);
}

template <class T>
void resizeTo(QList<T>& list, int count)
{
    list.resize(std::max(0, count));
}

}
