#pragma once

// What the fuzz targets share: the input as text, as a grid of sheet cells, and the answers of a user who
// goes on at every question.

#include "platform/excel/ReadBook.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QString utf8(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as the contents of a file that lives for the run, rewritten for each input: the readers take
// paths. The file lies in memory where the machine has a memory file system, so that a busy disk never
// counts as the reader's time. Empty when no file can be made.
inline QString asFile(const uint8_t* data, size_t size, const QString& suffix) {
    static QTemporaryFile file((QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm")
                                    : QStringLiteral("/tmp")) +
                               QStringLiteral("/fuzz-XXXXXX") + suffix);
    if (!file.isOpen() && !file.open()) return {};
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    return file.fileName();
}

// The input as a workbook file of the given suffix, read by the given reader, every sheet looked at; a
// refusal is the reader's right answer.
inline void readWorkbook(const uint8_t* data, size_t size, const QString& suffix,
                         excel::ReadBook (*read)(const QString&)) {
    const QString path = asFile(data, size, suffix);
    if (path.isEmpty()) return;
    try {
        const excel::ReadBook book = read(path);
        for (int s = 0; s < book.sheetCount(); ++s)
            (void)book.sheet(s).usedRows();
    } catch (const vb::Error&) {
    }
}

// Rows at line feeds, cells at tabs, from row 1 and column 1; empty cells stay missing.
inline excel::ReadBook::Sheet sheetOf(const QString& text) {
    excel::ReadBook::Sheet sheet(QStringLiteral("Sheet1"), excel::ReadBook::Visibility::Visible);
    const QStringList rows = text.split(u'\n');
    for (qsizetype r = 0; r < rows.size() && r < 5000; ++r) {
        const QStringList cells = rows[r].split(u'\t');
        for (qsizetype c = 0; c < cells.size() && c < 64; ++c)
            if (!cells[c].isEmpty()) sheet.setValue(int(r) + 1, int(c) + 1, cells[c]);
    }
    return sheet;
}

// Yes at every question; the typed answers come round from a list.
class GoOn final : public ui::Asking {
public:
    explicit GoOn(QStringList answers = {}) : m_answers(std::move(answers)) {}
    bool ask(const QString&) override { return true; }
    void tell(const QString&) override {}
    QString askText(const QString&, const QString&, const QString& defaultText) override {
        if (m_answers.isEmpty()) return defaultText;
        return m_answers[m_next++ % m_answers.size()];
    }

private:
    QStringList m_answers;
    qsizetype m_next = 0;
};

} // namespace fuzz
