#pragma once

// The timed part of a run as a function of its own, so that a profile counts exactly what the clock
// measures: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedSection*'.
template <class Work> [[gnu::noinline]] decltype(auto) timedSection(Work&& work) {
    return work();
}
