#pragma once

// What a walk over stored rows makes of each distinct text of a column, found by the text's UTF-8 bytes:
// columns such as 单位, 组码 and 项目码 repeat a few texts over thousands of rows, so each text is made
// into its value once instead of once a row. The text met last is compared first, without hashing (an
// athlete's entries follow one another); then a std::unordered_map keyed by the bytes, hashed once a
// look-up. The recordset's reading shares a column's repeated texts through it; a walk over stored rows
// finds there what each text stands for.

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ado {

template <class T> class TextsByBytes {
public:
    TextsByBytes() = default;
    // The text met last is found where it is kept, in this object.
    TextsByBytes(const TextsByBytes&) = delete;
    TextsByBytes& operator=(const TextsByBytes&) = delete;

    // The value of the text `bytes` hold: the one made for them before, else `make()`'s, kept for the
    // next time while the table keeps texts. `keep(lookUps, kept)`, asked before a new text is kept with
    // the look-ups the map answered so far (the last text's bytes not counted) and the texts it holds,
    // may stop the keeping for good: the texts met from then on are made afresh each time, but for the
    // last one's. The value stays valid until the next call.
    template <class Make, class Keep> const T& of(std::string_view bytes, Make&& make, Keep&& keep) {
        if (m_last && bytes == m_lastBytes) return *m_last;
        if (m_keeping) {
            ++m_lookUps;
            const Probe probe{bytes, std::hash<std::string_view>{}(bytes)};
            auto found = m_known.find(probe);
            if (found == m_known.end() && keep(m_lookUps, m_known.size()))
                found = m_known.emplace(Key{std::string(bytes), probe.hash}, make()).first;
            if (found != m_known.end()) {
                m_lastBytes = found->first.bytes;
                return *(m_last = &found->second);
            }
            m_keeping = false;
            m_known.clear();
        }
        m_unkeptBytes.assign(bytes);
        m_unkept = make();
        m_lastBytes = m_unkeptBytes;
        return *(m_last = &m_unkept);
    }
    // The same, every text kept.
    template <class Make> const T& of(std::string_view bytes, Make&& make) {
        return of(bytes, std::forward<Make>(make), [](std::size_t, std::size_t) { return true; });
    }

    // The distinct texts kept.
    std::size_t size() const { return m_known.size(); }

private:
    // A key's hash is worked out once, when it is looked up, and kept with it.
    struct Key {
        std::string bytes;
        std::size_t hash;
    };
    struct Probe {
        std::string_view bytes;
        std::size_t hash;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const noexcept { return k.hash; }
        std::size_t operator()(const Probe& p) const noexcept { return p.hash; }
    };
    struct Equal {
        using is_transparent = void;
        static std::string_view bytesOf(const Key& k) { return k.bytes; }
        static std::string_view bytesOf(const Probe& p) { return p.bytes; }
        template <class A, class B> bool operator()(const A& a, const B& b) const noexcept {
            return bytesOf(a) == bytesOf(b);
        }
    };

    std::unordered_map<Key, T, Hash, Equal> m_known; // a node stays where it is as the map grows
    bool m_keeping = true;
    std::size_t m_lookUps = 0;
    const T* m_last = nullptr;    // the value of the text met last, in m_known or m_unkept
    std::string_view m_lastBytes; // its bytes, where they are kept
    std::string m_unkeptBytes;    // the last text met once keeping stopped
    T m_unkept{};
};

// The texts of one column read row after row as strings. Columns such as 单位, 组码 and 项目码 repeat a few
// texts over thousands of rows: those rows share one string instead of each holding a copy. A column with
// many different texts (names, IDs, results) shows it within its first rows and reads its texts plainly
// from then on, as does one that keeps collecting new texts for too long. In every column a text equal to
// the row before's shares its string too (an athlete's entries follow one another), found without hashing.
class SharedTexts {
public:
    // The text, valid until the next call.
    const QString& text(const char* bytes, int size) {
        const std::string_view key(bytes, static_cast<std::size_t>(size));
        return m_texts.of(
            key, [key] { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); },
            [](std::size_t lookUps, std::size_t kept) {
                // Mostly new texts after the first rows: sharing would cost more than it saves.
                const bool fewRepeats = lookUps >= kProbe && kept * 2 > lookUps;
                return !fewRepeats && kept < kMaxTexts;
            });
    }

private:
    static constexpr std::size_t kProbe = 64;
    static constexpr std::size_t kMaxTexts = 2048;
    TextsByBytes<QString> m_texts;
};

} // namespace ado
