#pragma once

// The anonymous memory of this process as the kernel counts it (/proc/self/smaps_rollup, "Anonymous"): the
// heap, the stacks and every private page written, the libraries' relocated data included. It is the
// memory a program holds of its own, whatever the allocator keeps; file pages that can be read back are
// not in it.

#include <QByteArray>
#include <QFile>
#include <QList>

inline double anonymousMiB() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (!line.startsWith("Anonymous:")) continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2) return words[1].toDouble() / 1024.0;
    }
    return -1;
}
