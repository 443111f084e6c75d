#pragma once

// The floor of a sort by two text columns, as the recordset sorts: every distinct text of the sorted
// columns given its collation key once, the texts placed by their keys (texts the collation holds equal
// share a place), then the rows sorted stably by their places.

#include "platform/ado/Collation.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <utility>
#include <vector>

// Each distinct text of the columns given its collation key once and placed by it: its place, texts the
// collation holds equal sharing one.
inline QHash<QString, int> textPlaces(std::initializer_list<const std::vector<QString>*> columns) {
    QHash<QString, QCollatorSortKey> keys;
    for (const std::vector<QString>* column : columns)
        for (const QString& text : *column)
            if (!keys.contains(text)) keys.insert(text, ado::textSortKey(text));
    std::vector<std::pair<QString, const QCollatorSortKey*>> texts;
    texts.reserve(size_t(keys.size()));
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        texts.emplace_back(it.key(), &it.value());
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.second->compare(*b.second) < 0; });
    QHash<QString, int> places;
    places.reserve(qsizetype(texts.size()));
    int place = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i - 1].second->compare(*texts[i].second) != 0) ++place;
        places.insert(texts[i].first, place);
    }
    return places;
}

// The rows' order by the places of their texts in two columns, the first column first, stable.
inline std::vector<size_t> orderByPlaces(const std::vector<QString>& first,
                                         const std::vector<QString>& second,
                                         const QHash<QString, int>& places) {
    const size_t n = first.size();
    std::vector<std::pair<int, int>> keys(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = {places.value(first[i]), places.value(second[i])};
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    return order;
}

// The same order with the texts placed first, as a first sort after the rows were read places them.
inline std::vector<size_t> collationOrder(const std::vector<QString>& first,
                                          const std::vector<QString>& second) {
    return orderByPlaces(first, second, textPlaces({&first, &second}));
}
