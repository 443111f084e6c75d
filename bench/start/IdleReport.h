#pragma once

// What a start-up child writes once its window has been drawn (StartChild.h): "painted" at once, then,
// when the events have settled and the timers the start set off have run, its anonymous memory and the
// window's size. `settle` runs before the memory is read: the program's trim of what the start let go runs
// on a thread of its own, which the report waits for.

#include "AnonymousMemory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>

#include <cstdio>

inline void reportPainted() {
    std::printf("painted\n");
    std::fflush(stdout);
}

inline void reportIdle(const QWidget& window, void (*settle)() = nullptr) {
    const QDeadlineTimer settled(200);
    while (!settled.hasExpired()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    if (settle) settle();
    std::printf("anon_MiB %.3f\nsize %d %d\n", anonymousMiB(), window.width(), window.height());
    std::fflush(stdout);
}
