#pragma once

// A shared library loaded when it is first needed instead of with the program: a library, and the
// libraries it brings, that only some runs use would lengthen every start. The functions used are looked
// up by name into pointers typed as the library's header declares them. The library is never closed: the
// functions serve, and the library keeps its own state, for the rest of the run.

#include <QByteArray>
#include <QString>

namespace shell {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const QByteArray& file);

    // Looks the function up; false when the library is not loaded or lacks it.
    template <class F> bool resolve(const char* name, F& function) {
        function = reinterpret_cast<F>(symbol(name));
        return function != nullptr;
    }

    // Why the library cannot serve, for the user: not installed, lacking a function looked up, or, given
    // `failure`, failing as it starts. `component` says what it is for ("网络组件"), `package` what to
    // install.
    QString problem(const QString& component, const QString& package, const QString& failure = {}) const;

private:
    void* symbol(const char* name);

    QByteArray m_file;
    void* m_handle = nullptr;
    QString m_missing;     // the loader's reason of the first failure
    bool m_tooOld = false; // loaded, but lacking a function
};

} // namespace shell
