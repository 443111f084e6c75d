/*
 * Owns the sheets of a workbook and finds them by position or by name. The Worksheets collection
 * keeps no sheets itself: it passes each call to its workbook and turns a failed lookup into an
 * error. Sheets are held by pointer, so references to them and m_active stay valid when a new tab
 * is inserted.
 */
#include "platform/excel/Workbook.h"

#include "platform/vb/Error.h"

namespace excel {

Worksheet& Worksheets::Add() {
    return m_book->addSheet();
}

int Worksheets::Count() const {
    return m_book->sheetCount();
}

Worksheet& Worksheets::Item(int index) const {
    if (index < 1 || index > m_book->sheetCount()) vb::raise(vb::err::Subscript);
    return m_book->sheet(index - 1);
}

Worksheet& Worksheets::Item(const QString& name) const {
    Worksheet* s = m_book->findSheet(name);
    if (!s) vb::raise(vb::err::Subscript);
    return *s;
}

Workbook::Workbook() {
    // Takes index 0 for the empty text before any other text can get it.
    m_texts.append(QString());
    m_textIndex.insert(QString(), 0);
    for (int i = 0; i < 3; ++i)
        m_sheets.push_back(std::make_unique<Worksheet>(this, nextDefaultName(), true));
    m_active = m_sheets.front().get();
}

Workbook::~Workbook() = default;

int Workbook::positionOf(const Worksheet& sheet) const {
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].get() == &sheet) return static_cast<int>(i);
    return -1;
}

Worksheet* Workbook::findSheet(const QString& name) const {
    for (const auto& s : m_sheets)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

int32_t Workbook::textIndex(const QString& text) {
    const auto it = m_textIndex.constFind(text);
    if (it != m_textIndex.constEnd()) return it.value();
    const auto index = static_cast<int32_t>(m_texts.size());
    m_texts.append(text);
    m_textIndex.insert(text, index);
    return index;
}

QString Workbook::nextDefaultName() {
    // A name the user already gave a sheet is skipped, as the spreadsheet does.
    QString name;
    // The counter moves on even past a name in use, so no number is tried twice.
    do
        name = QStringLiteral("Sheet") + QString::number(m_nextDefault++);
    while (findSheet(name));
    return name;
}

Worksheet& Workbook::addSheet() {
    // In a new workbook Sheet1 is active at 0, so the first added sheet goes there as Sheet4,
    // giving Sheet4, Sheet1, Sheet2, Sheet3.
    const int at = positionOf(*m_active);
    auto sheet = std::make_unique<Worksheet>(this, nextDefaultName(), false);
    Worksheet& added = *sheet;
    m_sheets.insert(m_sheets.begin() + at, std::move(sheet));
    m_active = &added;
    return added;
}

} // namespace excel
