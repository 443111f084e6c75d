/*
 * Flattens each heat row into one comma-joined line and writes the lines to a file in one go.
 */
#include "checkin/CheckinText.h"

#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/vb/Runtime.h"

namespace checkin {

namespace {

QString field(const arrangement::Cell& c) {
    if (!c) return {};
    QString text = *c;
    // A line break inside a value would split the row in two for the reader. Trimming comes last,
    // so a break at either end vanishes, while CR LF in the middle leaves two blanks.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return vb::trim(text);
}

} // namespace

QStringList CheckinTextFile(const std::vector<arrangement::HeatRow>& rows) {
    QStringList lines;
    for (const arrangement::HeatRow& h : rows) {
        QStringList fields{field(h.heatNumber), field(h.event), field(h.group), field(h.round)};
        for (int p = db::heatrow::pos::slot(1); p < db::heatrow::pos::count; ++p)
            fields << field(h.at(p));
        lines << fields.join(u',');
    }
    return lines;
}

void writeCheckinTextFile(const QString& path, const std::vector<arrangement::HeatRow>& rows) {
    shell::writeWholeFile(path, textcodec::gbkLines(CheckinTextFile(rows)), shell::Durability::Whole);
}

} // namespace checkin
