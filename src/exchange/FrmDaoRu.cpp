#include "exchange/FrmDaoRu.h"

#include "entries/FrmApply.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmDaoRu::FrmDaoRu() {
    setCaption(u"电子报名"_s);
    setScaleSize(13785, 7275);
    Label2 = add<ui::Label>(
        u"Label2"_s, {120, 120, 13095, 1005},
        u"       电子报名利用 Intenet "
        u"互联网技术，可以实现快速报名。方法是：先让各参赛单位按下面所示的例表编写EXCEL文件的报名表，"
        u"并且做为电子邮件的附件（或qq 等其他方式）发送到运动会组织者。再点击“导入”按钮，选取该报名文件，"
        u"Velarix系统会自动将该单位报名内容添入主席台工作站的运动员报名表中。"_s);
    Label2->setWordWrap(true);
    Command2 = add<QPushButton>(u"Command2"_s, {11160, 5880, 2115, 480}, u"关 闭"_s);

    ui::on(Command2, &QPushButton::clicked, this, &FrmDaoRu::Command2_Click);
}

void FrmDaoRu::Command2_Click() {
    hide();
    ui::form<FrmApply>().show();
}
