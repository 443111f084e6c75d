/*
 * Carries out the commands of the heat panel and of the boxes for sending and receiving. A panel
 * command reads the boxes into one HeatPanel, lets helpers check or change that value, and shows
 * it back whole, so a refusal or a No on the way usually leaves the boxes alone. Storing a
 * combined event's sub-entry is the exception, as its points are shown before the last checks. The
 * sending commands instead fill the send box from the check-in table, the records or the
 * clipboard.
 */
#include "resultsdesk/ResultsDeskPanel.h"

#include "checkin/HeatMessage.h"
#include "checkin/HeatTable.h"
#include "entries/EntryLookups.h"
#include "meet/EventCode.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"
#include "resultsdesk/AddHeat.h"
#include "resultsdesk/CombinedPoints.h"
#include "resultsdesk/HeatFrames.h"
#include "resultsdesk/HeatPlaces.h"

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

const QString confirmTitle = u"消息确认"_s;

// Only an explicit Yes goes on; whatever else the message box answers counts as No.
bool confirm(const QString& question, const QString& title = {}) {
    return ui::msgBox(question, ui::MsgButtons::YesNo, title) == ui::msg::Yes;
}

// Ten frames go out at a stretch; the eleventh waits for a short pause.
constexpr int framesBeforePause = 10;
constexpr int pauseMs = 200;

} // namespace

// The texts are taken exactly as typed, blanks included, so code that compares or prints them has
// to trim for itself. Index i is lane i + 1.
HeatPanel PanelBoxes::read() const {
    HeatPanel p;
    p.heatNumber = TexXz->text();
    p.event = TexXiang->text();
    p.group = TexZu->text();
    p.round = CmbProp->text();
    for (int i = 0; i < 8; ++i) {
        p.name[i] = TexName[i]->text();
        p.unit[i] = TexUnit[i]->text();
        p.code[i] = TexNumb[i]->text();
        p.result[i] = TexScode[i]->text();
        p.place[i] = TexSort[i]->text();
    }
    return p;
}

// Writes every box, empty members too. A caller that wants to change only some of them must start
// from read(), or the rest are wiped.
void PanelBoxes::show(const HeatPanel& p) const {
    TexXz->setText(p.heatNumber);
    TexXiang->setText(p.event);
    TexZu->setText(p.group);
    CmbProp->setText(p.round);
    for (int i = 0; i < 8; ++i) {
        TexName[i]->setText(p.name[i]);
        TexUnit[i]->setText(p.unit[i]);
        TexNumb[i]->setText(p.code[i]);
        TexScode[i]->setText(p.result[i]);
        TexSort[i]->setText(p.place[i]);
    }
}

void viewSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats, const PanelBoxes& boxes, ui::Asking& user) {
    if (grid.selBookmarks().count() != 1) {
        user.tell(u"须一次选定一行进行预览！"_s);
        return;
    }
    // The heat the user picked, not whichever row the grid's cursor stands on.
    heats.setBookmark(grid.selBookmarks().item(0));
    // Read from the recordset's current row, hence after the bookmark is set. That row stays
    // current even when the user answers No.
    const QString heatNumber = vb::trim(heats.value(u"小组序号"_s).text());
    if (!confirm(u"现在将第 "_s + heatNumber +
                     u" 小组放入下方栏目组内浏览 请确认栏目组内容为空或者其内容可以被覆盖，继续吗？"_s,
                 confirmTitle))
        return;
    // A row that cannot be read stops with the reason before the boxes change: they never show an emptied
    // panel as the heat.
    HeatPanel panel = boxes.read();
    clearPanel(panel);
    panel = panelFromRow(heats);
    boxes.show(panel);
}

void copyCurrentHeat(const ado::Recordset& heats, const PanelBoxes& boxes) {
    // No current row means nothing to copy, and the boxes stay as they are without a message.
    // Openness is tested first, before the cursor is asked for its position.
    if (!heats.isOpen() || heats.bof() || heats.eof()) return;
    // Starting from the boxes as they stand means that whatever copyRowIntoPanel does not fill is
    // shown back unchanged.
    HeatPanel panel = boxes.read();
    copyRowIntoPanel(heats, panel);
    boxes.show(panel);
}

void clearHeatPanel(const PanelBoxes& boxes) {
    // Whatever clearPanel spares survives, because the panel it works on was read from the boxes.
    HeatPanel panel = boxes.read();
    clearPanel(panel);
    boxes.show(panel);
}

// The steps run from cheap to final: checks of the panel alone, the user's consent, the conversion
// to points, checks against the table, then the write. The boxes are read once at the top, so
// everything that follows judges and stores that same panel.
void addPanelHeat(ado::Recordset& heats, const PanelBoxes& boxes, const QString& scoringConnection,
                  ui::Asking& user) {
    HeatPanel panel = boxes.read();
    const QString heading = headingRefusal(panel);
    if (!heading.isEmpty()) {
        user.tell(heading);
        return;
    }
    if (const QString invalid = invalidPanelResult(panel); !invalid.isEmpty()) {
        user.tell(invalid);
        return;
    }
    if (const QString invalid = invalidPanelPlace(panel); !invalid.isEmpty()) {
        user.tell(invalid);
        return;
    }
    if (vb::trim(panel.heatNumber).isEmpty()) user.tell(u"提示：小组序号栏不能为空！"_s);
    // A result that belongs to nobody is not stored unseen.
    if (const QString question = athletelessResultsQuestion(panel);
        !question.isEmpty() && !confirm(question, confirmTitle))
        return;
    if (!confirm(u"现在将第 "_s + panel.heatNumber + u" 小组成绩记录写入上方统计表，继续吗？"_s,
                 confirmTitle))
        return;

    // The place columns of a sub-entry hold points, so the conversion changes `panel` itself,
    // before the refusal, the overwrite question and the write see it. It waits for the Yes above
    // because its outcome is shown in the boxes.
    if (meet::isSubEntry(panel.event)) {
        const bool goOn = convertCombinedPoints(user, scoringConnection, panel.result, panel.place);
        // The points stay in the place boxes even when the heat is refused later on.
        boxes.show(panel);
        if (!goOn) return;
    }

    const QString refusal = storeRefusal(heats, panel);
    if (!refusal.isEmpty()) {
        user.tell(refusal);
        return;
    }
    // -1 stands for no row with this heat number. An empty table keeps it without a search, and
    // then nothing is asked about overwriting.
    int target = -1;
    if (heats.recordCount() > 0) {
        target = rowOfHeatNumber(heats, panel);
        if (target >= 0 && !confirm(overwriteQuestion(heats, panel, target), confirmTitle)) return;
    }
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // Worked out once and given to both the contradiction check and storeHeat, so the places the
    // user is asked about are judged by the same write that is carried out.
    const HeatWrite write = heatWriteOver(heats, panel, target);
    // Typed places are stored as typed, but not unseen when they contradict the results.
    if (const QStringList findings = typedPlaceContradictions(lists, panel, write);
        !findings.isEmpty() && !confirm(typedPlacesQuestion(panel, findings), confirmTitle))
        return;
    const QString failure = storeHeat(lists, heats, panel, write);
    // An empty table's empty results became "0": the boxes show what was written.
    boxes.show(panel);
    // Told after the boxes are refreshed, so the user reads the reason beside the panel as
    // storeHeat left it.
    if (!failure.isEmpty()) user.tell(failure);
}

void receiveResultFrame(ui::MultiLineTextBox& accept, const PanelBoxes& boxes, ui::Asking& user) {
    if (accept.selLength() == 0) {
        user.tell(u"接收信息区内没有选中成绩单内容！"_s);
        return;
    }
    if (!confirm(u"如果是来自检录处的小组数据，则不可以添加到主席台统计表！继续吗？"_s)) {
        // A No drops the selection, as a successful reading does, so the next attempt needs a new
        // one. A frame refused below keeps its selection.
        accept.setSelLength(0);
        return;
    }
    const FrameReading reading = readResultFrame(accept.selText());
    if (!reading.refusal.isEmpty()) {
        user.tell(reading.refusal);
        return;
    }
    // Read only once the frame is accepted; boxes that fillPanelFromFrame leaves alone keep their
    // texts.
    HeatPanel panel = boxes.read();
    meet::MeetData& data = meet::MeetData::current();
    fillPanelFromFrame(data.lists(), reading.heat, data.entries(), panel);
    boxes.show(panel);
    accept.setSelLength(0);
}

// `sendOne` takes no argument: each frame reaches it through the send box, so the text has to be
// set before it runs. Afterwards the box still holds the last frame.
void sendCheckinHeats(ui::MultiLineTextBox& send, ui::Asking& user, const std::function<void()>& sendOne) {
    ado::Recordset& heats = meet::MeetData::current().firstRoundHeats();
    if (heats.recordCount() == 0) {
        user.tell(u"检录表为空，请先生成检录表！"_s);
        return;
    }
    // The question names the first column of the first and last rows, by position and not by
    // smallest and largest number. This moves the table's cursor even if the user then declines.
    heats.moveFirst();
    const QString first = heats.value(0).text();
    heats.moveLast();
    const QString last = heats.value(0).text();
    if (!confirm(u"确实要发送全部检录表的第 "_s + first + u"到第"_s + last + u" 小组名单吗？"_s)) return;

    // A table that cannot be read stops with the reason before anything is sent.
    const std::vector<checkin::TableHeat> rows = checkin::readHeatTable(heats);
    int counter = 0;
    // A heat whose frame did not go out is named at the end; the others still go.
    vb::SkippedSteps unsent;
    for (const checkin::TableHeat& row : rows) {
        // The heat that waited resets the count to 0 and is not counted itself, so the pauses fall
        // before heats 11, 22, 33 and so on.
        ++counter;
        const QString frame = checkin::HeatMessage(row.heat);
        if (counter > framesBeforePause) {
            shell::Desktop::current().sleepMs(pauseMs);
            counter = 0;
        }
        send.setText(frame);
        unsent.run(u"第 "_s + vb::trim(arrangement::textOf(row.heat.heatNumber)) + u" 小组"_s, sendOne);
    }
    // As the walk over the rows leaves it: past the last heat. Only where the cursor stands.
    vb::resumeNext([&] {
        heats.moveLast();
        heats.moveNext();
    });
    user.tell(u"发送完毕！"_s);
    // The completion message appears in either case; heats that failed follow in a second one.
    if (!unsent.isEmpty()) user.tell(unsent.report(u"以下小组未能发送："_s));
}

void prepareRecords(ui::MultiLineTextBox& send, ui::Asking& user) {
    // Cleared before the check, so an empty history leaves an empty box and not an older message
    // that could be sent by mistake.
    send.clear();
    ado::Recordset& records = meet::MeetData::current().records();
    if (records.recordCount() == 0) {
        user.tell(u"历史记录尚为空！"_s);
        return;
    }
    send.setText(RecordsMessage(records));
}

void pasteHeatData(ui::MultiLineTextBox& send, ui::Asking& user) {
    // Blanks count as nothing copied and leave the send box untouched; any other text goes in
    // untrimmed, whether or not it is a heat.
    const QString text = clipboard::getText();
    if (vb::trim(text).isEmpty()) {
        user.tell(u"当前剪切板没有复制任何赛次的数据，请到检录表窗口先进行准备！"_s);
        return;
    }
    send.setText(text);
}

QString unaddedResultsWarning(const ado::Recordset& heats, const PanelBoxes& boxes) {
    const HeatPanel panel = boxes.read();
    // An empty answer means leaving loses nothing. Otherwise the heat is named by its number, or
    // the panel as a whole when the number box is blank.
    if (!holdsUnaddedResults(heats, panel)) return {};
    const QString heat = vb::trim(panel.heatNumber);
    return (heat.isEmpty() ? u"栏目组内的成绩"_s : u"栏目组内第 "_s + heat + u" 小组的成绩"_s) +
           u"尚未添加到统计表，退出后这些成绩将丢失！"_s;
}

} // namespace resultsdesk
