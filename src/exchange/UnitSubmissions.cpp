#include "exchange/UnitSubmissions.h"

#include "meet/MeetLists.h"
#include "meet/PersonName.h"
#include "platform/net/Net.h"
#include "platform/ui/Dialogs.h"

#include <QHash>

#include <map>

using namespace Qt::StringLiterals;

namespace exchange {

SubmissionRead readSubmissions(const QString& collected, const meet::MeetLists& lists) {
    QHash<QString, int> slotOfUnit;
    for (int u = lists.UnitCount(); u >= 1; --u)
        slotOfUnit.insert(lists.UnitList[u], u);

    // Every marker of a listed unit, by position: one pass over the text.
    std::vector<std::pair<qsizetype, int>> markers;
    for (qsizetype open = collected.indexOf(u'['); open >= 0; open = collected.indexOf(u'[', open + 1)) {
        const qsizetype close = collected.indexOf(u']', open + 1);
        if (close < 0) break;
        const auto it = slotOfUnit.constFind(collected.mid(open + 1, close - open - 1));
        if (it != slotOfUnit.constEnd()) markers.emplace_back(open, *it);
    }
    // The section of each unit: from its first marker to the next marker of any listed unit.
    std::map<int, QString> sections;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const auto [position, unit] = markers[i];
        if (sections.count(unit)) continue;
        const qsizetype start = position + lists.UnitList[unit].size() + 2;
        const qsizetype end = i + 1 < markers.size() ? markers[i + 1].first : collected.size();
        sections[unit] = collected.mid(start, end - start).remove(u"\r\n"_s);
    }

    SubmissionRead read;
    for (const auto& [unit, section] : sections) {
        read.units << lists.UnitList[unit];
        QStringList records = section.split(u';');
        records.removeLast();
        for (qsizetype r = 0; r < records.size(); ++r) {
            const QString& record = records[r];
            const QStringList fields = record.split(u',');
            if (fields.size() < 3) {
                ++read.skipped;
                continue;
            }
            const QString name = meet::personName(fields[1]);
            if (name.isEmpty()) {
                read.nameless.push_back({lists.UnitList[unit], int(r) + 1, record});
                continue;
            }
            const QString& group = fields[2];
            const QString sex = group.contains(u"男"_s)   ? u"男"_s
                                : group.contains(u"女"_s) ? u"女"_s
                                                          : QString();
            read.entries.push_back({name, sex, lists.UnitList[unit], group, fields[0]});
        }
    }
    return read;
}

namespace {

// Why a unit's answer is not its submission; "" when it is. The server keeps no file for a unit that has
// not submitted and says so with "not found"; any other error status is the server's fault, and a page
// without the unit's section (a login page, a notice of the host) is none of the unit's entries.
QString answerFault(const net::FetchResult& answer, const QString& unit) {
    if (!answer.ok()) return answer.reason;
    if (answer.status == 404 || answer.status == 410) return notSubmitted;
    if (answer.status < 200 || answer.status > 299)
        return u"服务器答复错误（HTTP "_s + QString::number(answer.status) + u"）"_s;
    if (!answer.text.contains(u'[' + unit + u']')) return u"答复不是报名数据"_s;
    return {};
}

} // namespace

FetchedSubmissions fetchSubmissions(const QString& host, const QString& school, const meet::MeetLists& lists,
                                    ui::Progress& progress) {
    FetchedSubmissions fetched;
    const int units = lists.UnitCount();
    for (int u = 1; u <= units; ++u) {
        const QString name = QString(lists.UnitList[u]).remove(u"\r\n"_s);
        progress.setStep(u - 1, u"正在读取 "_s + name + u" 的报名数据（"_s + QString::number(u) + u'/' +
                                    QString::number(units) + u"）……"_s);
        const net::FetchResult answer =
            net::httpGet(host, {u"Games"_s, school, name + u".txt"_s}, [&] { return !progress.cancelled(); });
        if (answer.outcome == net::Fetch::Cancelled) {
            // This unit and every one after it stay unread.
            for (int v = u; v <= units; ++v)
                fetched.failed.push_back({QString(lists.UnitList[v]).remove(u"\r\n"_s), answer.reason});
            break;
        }
        if (const QString why = answerFault(answer, name); !why.isEmpty())
            fetched.failed.push_back({name, why});
        else
            fetched.collected += answer.text;
    }
    return fetched;
}

QString fetchFailuresMessage(const std::vector<UnitFailure>& failed) {
    if (failed.empty()) return {};
    QString message = u"下列单位的报名数据未能取得，框内只有其他单位的数据：\n"_s;
    for (const UnitFailure& f : failed)
        message += u'\n' + f.unit + u"："_s + f.reason;
    return message + u"\n\n请稍后再点“汇总显示已提交数据”。"_s;
}

QString namelessRecordsMessage(const std::vector<NamelessRecord>& nameless) {
    if (nameless.empty()) return {};
    QString message = u"下列报名记录没有姓名（只有空格或不可见字符），已略过，请与报名单位核对："_s;
    for (const NamelessRecord& n : nameless)
        message += u'\n' + n.unit + u" 第 "_s + QString::number(n.record) + u" 条："_s + n.text + u';';
    return message;
}

QString skippedRecordsMessage(int skipped) {
    if (skipped == 0) return {};
    return u"有 "_s + QString::number(skipped) +
           u" 条报名记录不足三项（项目,姓名,分组），已略过，请与报名单位核对！"_s;
}

} // namespace exchange
