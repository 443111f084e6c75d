// The certificate window's two runs on a meet of 5,000 entries with medals and places: the medallists of
// the largest group and the first places of every event, each workbook built in the model and written as
// .xlsx. Each stands beside its floor: libxlsxwriter alone writing the same workbook (the same sheets,
// cells, fonts, row heights, selections and page setups), from plain data taken before the clock runs.

#include "certificates/CertificateRuns.h"
#include "meet/MeetData.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Asking.h"
#include "support/MeetBuilder.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include "AnonymousMemory.h"
#include "SqliteFloor.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Places 1 to 8 in each event and group in entry order, medals for the first three (none for the
// combined events' sub-entries), as scoring writes them.
struct MedalMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet{
        {.entries = 5000, .units = 40, .events = 14, .groups = 8, .eventsPerAthlete = 2, .seed = 11}};
    QString largestGroup;

    MedalMeet() {
        meet.write(folder.mainDatabase());
        SqliteFloor file(folder.mainDatabase());
        file.addTextCollation();
        file.exec(
            u"create temp table placed as select rowid as r, (row_number() over (partition by 项目码, 组码 "
            "order by rowid) - 1) % 8 + 1 as p from 运动员"_s);
        file.exec(u"update 运动员 set 名次 = cast((select p from placed where r = 运动员.rowid) as text)"_s);
        file.exec(u"update 运动员 set 奖牌 = case 名次 when '1' then '金牌' when '2' then '银牌' "
                  "when '3' then '铜牌' else '' end where instr(项目码, '%') = 0"_s);
        QHash<QString, int> counts;
        for (const auto& e : meet.entries())
            if (++counts[e.group] > counts.value(largestGroup)) largestGroup = e.group;
    }
};

const MedalMeet& medalMeet() {
    static const MedalMeet made;
    return made;
}

class FirstPlace final : public ui::Asking {
public:
    bool ask(const QString&) override { return true; }
    void tell(const QString&) override {}
    QString askText(const QString&, const QString&, const QString&) override { return u"1"_s; }
};

const certificates::CertificateTexts wording{u"黑体"_s,     u"奖 状"_s,  u"特发此状。"_s,
                                             u"校运动会"_s, u"组委会"_s, u"2026年5月"_s};

QStringList eventCodes() {
    QStringList codes;
    for (const auto& e : medalMeet().meet.events())
        codes << e.code;
    return codes;
}

// One run; the workbook goes to the recording host in force.
int runOnce(bool places) {
    FirstPlace user;
    // The stored entries as the window hands them over: through an owner of the meet's data.
    meet::MeetData owner(medalMeet().folder.mainDatabase());
    return places ? certificates::placeRun(user, owner, wording, eventCodes()).written
                  : certificates::medallistRun(user, owner, wording, certificates::Batch::Group,
                                               medalMeet().largestGroup)
                        .written;
}

void measure(benchmark::State& state, bool places) {
    medalMeet();
    QTemporaryDir dir;
    int n = 0;
    int written = 0;
    QString path;
    const double before = anonymousMiB();
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        written = runOnce(places);
        path = QDir(dir.path()).filePath(u"奖状-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
    }
    state.counters["certificates"] = double(written);
    countFileCells(state, path);
    countKeptMemory(state, before);
}

void measureFloor(benchmark::State& state, bool places) {
    FloorBook book;
    {
        testsupport::RecordingWorkbookHost host;
        runOnce(places);
        book = floorBookOf(host.last());
    }
    measureFloorBookWrites(state, book);
}

void BM_MedallistCertificatesOfTheLargestGroup(benchmark::State& state) {
    measure(state, false);
}
BENCHMARK(BM_MedallistCertificatesOfTheLargestGroup)->Unit(benchmark::kMillisecond);

void BM_MedallistCertificatesOfTheLargestGroupFloor(benchmark::State& state) {
    measureFloor(state, false);
}
BENCHMARK(BM_MedallistCertificatesOfTheLargestGroupFloor)->Unit(benchmark::kMillisecond);

void BM_FirstPlaceCertificatesOfEveryEvent(benchmark::State& state) {
    measure(state, true);
}
BENCHMARK(BM_FirstPlaceCertificatesOfEveryEvent)->Unit(benchmark::kMillisecond);

void BM_FirstPlaceCertificatesOfEveryEventFloor(benchmark::State& state) {
    measureFloor(state, true);
}
BENCHMARK(BM_FirstPlaceCertificatesOfEveryEventFloor)->Unit(benchmark::kMillisecond);

} // namespace
