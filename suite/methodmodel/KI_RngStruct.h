#pragma once

#include <QList>

// One (low, high) pair.
template <class T>
struct KI_Pair
{
    T Low {};
    T High {};

    bool operator==(const KI_Pair&) const = default;
};

// What a range edit shows and edits: the pair being typed and the list of ranges.
template <class T>
struct KI_RngStruct
{
    KI_Pair<T> Current;
    QList<KI_Pair<T>> List;

    bool operator==(const KI_RngStruct&) const = default;
};
