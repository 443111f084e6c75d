/*
 * Turns the grid of team totals into the lines of an HTML page, and checks a name for the page.
 * The columns are rearranged: the unit's total, and its place once ranked, move left and span the
 * unit's rows, while subtotal, group and events follow row by row. headingRow and the body loop
 * have to keep the same column order and use the same ranked flag. Grid texts come escaped from
 * cell, so headingRow inserts the event names as they are.
 */
#include "honours/TeamTotalsPage.h"

#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

namespace {

// Goes character by character, so the & of an inserted entity is not escaped again. Quotes stay as
// they are: the result fits between tags, not inside an attribute.
QString escaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar ch : s) {
        if (ch == u'&')
            out += u"&amp;"_s;
        else if (ch == u'<')
            out += u"&lt;"_s;
        else if (ch == u'>')
            out += u"&gt;"_s;
        else
            out += ch;
    }
    return out;
}

// A row or column past the grid reads as an empty text; r must not be negative.
QString cell(const TextRows& grid, int r, int c) {
    return r < static_cast<int>(grid.size()) ? escaped(vb::trim(grid[static_cast<size_t>(r)].value(c)))
                                             : QString();
}

void headingRow(QStringList& page, const QStringList& events, bool first, bool ranked) {
    page << u"<tr align='center' bgcolor='#1595EE'>"_s << u"<th  scope='col'>参赛单位名称</th>"_s
         << (first ? u"<th scope='col'>总分&nbsp;</th>"_s : u"<th scope='col'>总分</th>"_s);
    if (ranked) page << u"<th scope='col'>名次</th>"_s;
    page << u"<th scope='col'>小计</th>"_s
         << (first ? u"<th scope='col'>&nbsp;分组&nbsp;</th>"_s : u"<th scope='col'>分&nbsp;组</th>"_s);
    for (const QString& e : events)
        page << u"<th  scope='col'>"_s + e + u"</th>"_s;
    page << u"</tr>"_s;
}

} // namespace

QStringList teamTotalsPage(const TextRows& grid, int groups, const QString& title) {
    const int cols = grid.empty() ? 0 : static_cast<int>(grid.front().size());
    // Row 0 holds the headings, so 7 rows with 3 groups are 2 units. An empty grid gives 0 or
    // less, and the loops over units do not run.
    const int units = groups > 0 ? (static_cast<int>(grid.size()) - 1) / groups : 0;
    QStringList events;
    // The last three columns are 小计, 总计 and 名次: with 4 events there are 9 columns, and the events
    // are 2 to 5.
    for (int c = 2; c <= cols - 4; ++c)
        events << cell(grid, 0, c);
    // Once the units are ranked, each unit's place stands beside its total: two units of one total, one
    // ahead on first places, are told apart by it.
    bool ranked = false;
    // One unit with a place is enough; it is looked for in the first row of each block, where the
    // place cell below is read too.
    for (int u = 1; u <= units && !ranked; ++u)
        ranked = !cell(grid, groups * (u - 1) + 1, cols - 1).isEmpty();

    QStringList page{u"<html>"_s,
                     u"<head>"_s,
                     u"<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>"_s,
                     u"<title>"_s + escaped(title) + u"</title>"_s,
                     u"<script language='JavaScript' type='text/JavaScript'>"_s,
                     u"</script>"_s,
                     u"</head>"_s,
                     u"<body>"_s};
    // A browser shows <title> only on its tab: the page itself is headed by the title as well.
    if (!vb::trim(title).isEmpty()) page << u"<h2 align='center'>"_s + escaped(title) + u"</h2>"_s;
    page << u"<table border='0' cellspacing='1' cellpadding='1' >"_s
         << u"<table border='0' cellpadding='0' cellspacing='1' bgcolor='#F1F8FE'> "_s;
    headingRow(page, events, true, ranked);
    const QString td = u"<td border='3' align='center' bgcolor='#F195EE'>"_s;
    const QString span = QString::number(groups);
    for (int u = 1; u <= units; ++u) {
        const int first = groups * (u - 1) + 1;
        for (int g = 1; g <= groups; ++g) {
            const int r = groups * (u - 1) + g;
            page << u"<tr>"_s;
            if (g == 1) {
                // The spanning cells are written in the block's first row only; repeated in later
                // rows they would push the other columns aside.
                page << u"<td border='3' rowspan='"_s + span + u"'align='center' bgcolor='#F195EE'>"_s +
                            cell(grid, first, 0) + u"</td>"_s;
                page << u"<td border='3' rowspan= '"_s + span + u"' align='center' bgcolor='#F195EE'>"_s +
                            cell(grid, first, cols - 2) + u"</td>"_s;
                if (ranked)
                    page << u"<td border='3' rowspan='"_s + span + u"' align='center' bgcolor='#F195EE'>"_s +
                                cell(grid, first, cols - 1) + u"</td>"_s;
            }
            page << td + cell(grid, r, cols - 3) + u"</td>"_s;
            // The group name is read from row g, in the first unit's block, so each block has to
            // hold the groups in the same order.
            page << td + cell(grid, g, 1) + u"</td>"_s;
            for (int c = 2; c <= cols - 4; ++c)
                page << td + cell(grid, r, c) + u"</td>"_s;
            page << u"</tr>"_s;
        }
        // The headings stand again between two units, never under the last one.
        if (u < units) headingRow(page, events, false, ranked);
    }
    page << u"</table>"_s << u"</table>"_s << u"</html>"_s;
    return page;
}

QString pageNameProblem(const QString& name) {
    static const QString forbidden = u"\\/:*?\"<>|"_s;
    // "a..b" is refused and "a.b" is not; an empty name is no problem here.
    bool bad = name.contains(u".."_s);
    for (const QChar ch : name)
        bad = bad || forbidden.contains(ch) || ch.unicode() < 0x20;
    return bad ? u"网页文件名称不能含有路径、“..”或下列字符：\\ / : * ? \" < > |，请重新输入！"_s : QString();
}

} // namespace honours
