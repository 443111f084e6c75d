// kestrune_makeschema <schema.sql>
//
// Writes schema.sql, the CREATE statements of every table of the meet database, from the table headers
// (db/MeetTables.h): each table with its columns in their fixed order, declared types and keys. The file
// is written whole or not at all, so kestrune_makedb never reads half a schema.

#include "db/MeetTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// The column as CREATE TABLE declares it.
QString definition(const db::Column& column) {
    const QString name = quoted(column.name);
    switch (column.kind) {
    case db::Kind::AutoNumber:
        return name + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case db::Kind::TextKey:
        return name + u" TEXT NOT NULL UNIQUE CHECK("_s + name + u" <> '')"_s;
    case db::Kind::Text:
    case db::Kind::Real:
    case db::Kind::Single:
    case db::Kind::Integer:
        break;
    }
    return name + u' ' + db::declaredType(column.kind);
}

QString schema() {
    QString sql =
        u"-- The meet database dbchair.db, written by the build from the table headers of src/db.\n"_s;
    for (const db::TableColumns& table : db::meetTables()) {
        QStringList columns;
        for (const db::Column& column : table.columns)
            columns << u"    "_s + definition(column);
        sql += u"\nCREATE TABLE "_s + quoted(table.name) + u" (\n"_s + columns.join(u",\n"_s) + u"\n);\n"_s;
    }
    return sql;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kestrune_makeschema <schema.sql>\n";
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(schema().toUtf8()) < 0 || !out.commit()) {
        std::cerr << "kestrune_makeschema: " << argv[1] << ": " << out.errorString().toStdString() << "\n";
        return 1;
    }
    return 0;
}
