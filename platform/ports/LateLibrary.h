#pragma once

#include <QLibrary>
#include <QString>

#include <cstdio>
#include <utility>

// A system library opened at its first use instead of with the program: what her first frame does not need is
// not loaded before it, and the dynamic loader does not search it for every symbol of the libraries that it does
// need. Each symbol is looked up by name and given the type of its declaration in the library's own header. A
// library that cannot be opened (a damaged installation) is reported once; its symbols are then null.
class LateLibrary {
public:
    LateLibrary(const char *name, int version)
        : m_library(QString::fromLatin1(name), version)
    {
    }

    // The function or object `name`, declared as `Declared`; null when the library or the name is missing.
    template<typename Declared> Declared *symbol(const char *name)
    {
        return reinterpret_cast<Declared *>(resolve(name));
    }

    // Whether the library opened and every symbol asked for so far was in it.
    bool foundAll() const { return m_library.isLoaded() && !m_missing; }

private:
    QFunctionPointer resolve(const char *name)
    {
        if (!m_library.isLoaded() && !m_library.load()) {
            if (!std::exchange(m_reported, true))
                std::fprintf(stderr, "tavisu: %s\n", qPrintable(m_library.errorString()));
            return nullptr;
        }
        const QFunctionPointer found = m_library.resolve(name);
        m_missing = m_missing || !found;
        return found;
    }

    QLibrary m_library;
    bool m_reported = false;
    bool m_missing = false;
};
