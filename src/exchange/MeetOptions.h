#pragma once

// The meet's options for the units' entry program, compiled into a GBK text with CR LF line ends: the
// school name that names the meet on the entry server, the events, groups and units, the three entry
// limits, the units' entry passwords and their pupils. The file, named by the school name and
// "chairDB.txt", lies in the program folder and, once uploaded, in the meet's folder on the server.

#include <QString>

#include <optional>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace exchange {

// The three limits as typed: entries per unit and event at most and at least, events per athlete.
struct EntryLimits {
    QString most;
    QString fewest;
    QString eventsPerAthlete;
};

// "" when the school name may name a file, a server folder and an address; else why it may not.
QString schoolNameRefusal(const QString& school);

// The options file in the program folder.
QString optionsFilePath(const QString& school);
QString optionsFileName(const QString& school);
// The meet's folder on the server, as the FTP service and the web service name it.
QString ftpMeetFolder(const QString& school);

// The tables the options read: 单位 and 名单 as stored, each walked once from its first row.
struct OptionTables {
    ado::Recordset& units;
    ado::Recordset& pupils;
};

// 编  汇: the question, the checks of the school name (trimmed) and the limits, then the text, reading 单位
// and 名单 from the recordsets given. nullopt when the user stops or a check refuses (told).
std::optional<QString> compileMeetOptions(ui::Asking& asking, const meet::MeetLists& lists,
                                          const OptionTables& tables, const QString& school,
                                          const EntryLimits& limits);

} // namespace exchange
