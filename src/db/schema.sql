-- The meet database dbchair.db: every table the program reads and writes, columns in their fixed order.
-- The program never creates or alters a table; the build runs this file once to make an empty meet.
-- Declared types: TEXT for text columns, REAL for double numbers, FLOAT for numbers kept in single
-- precision (the recordset layer rounds values assigned to FLOAT columns to single), INTEGER for whole
-- numbers; an autonumber key is INTEGER PRIMARY KEY AUTOINCREMENT. Texts have no length limit.

-- 项目: one row per event, row order = the event list. Positions 1-3 are spare columns nothing reads.
CREATE TABLE "项目" (
    "项目码" TEXT,
    "备用1" TEXT,
    "备用2" TEXT,
    "备用3" TEXT,
    "小组容量" TEXT,
    "备注" TEXT
);

-- 分组: one row per group, row order = competition order. Positions 1-3 are spare.
CREATE TABLE "分组" (
    "组码" TEXT,
    "备用1" TEXT,
    "备用2" TEXT,
    "备用3" TEXT
);

-- 单位: one row per unit, row order = unit order.
CREATE TABLE "单位" (
    "单位名称" TEXT,
    "代号" TEXT,
    "总分" REAL,
    "名次" TEXT,
    "部门" TEXT,
    "报名密码" TEXT
);

-- 名单: pupils for the name pick lists of the entry forms.
CREATE TABLE "名单" (
    "行号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "单位" TEXT,
    "姓名" TEXT,
    "性别" TEXT
);

-- 历史记录: standing records, one row per event and group.
CREATE TABLE "历史记录" (
    "行号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "项目码" TEXT,
    "组码" TEXT,
    "性别" TEXT,
    "记录" TEXT
);

-- 计分值表: scoring rules; 计分值 (position 3) holds the points of places 1..n, each followed by "/".
CREATE TABLE "计分值表" (
    "行号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "项目码" TEXT,
    "组码" TEXT,
    "计分值" TEXT
);

-- 运动员: one row per athlete and event. No key: one athlete has several rows with one ID.
CREATE TABLE "运动员" (
    "ID" TEXT,
    "姓名" TEXT,
    "性别" TEXT,
    "单位" TEXT,
    "组码" TEXT,
    "项目码" TEXT,
    "全能成绩" REAL,
    "全能分" REAL,
    "最后成绩" REAL,
    "名次" TEXT,
    "得分" REAL,
    "加分" REAL,
    "记录" TEXT,
    "奖牌" TEXT,
    "总分" REAL
);

-- 预备进程: first-round heats for check-in, 44 text columns: names, units, codes, results, places per lane.
CREATE TABLE "预备进程" (
    "小组序号" TEXT,
    "项目码" TEXT,
    "组码" TEXT,
    "属性" TEXT,
    "姓名1" TEXT,
    "姓名2" TEXT,
    "姓名3" TEXT,
    "姓名4" TEXT,
    "姓名5" TEXT,
    "姓名6" TEXT,
    "姓名7" TEXT,
    "姓名8" TEXT,
    "单位1" TEXT,
    "单位2" TEXT,
    "单位3" TEXT,
    "单位4" TEXT,
    "单位5" TEXT,
    "单位6" TEXT,
    "单位7" TEXT,
    "单位8" TEXT,
    "编码1" TEXT,
    "编码2" TEXT,
    "编码3" TEXT,
    "编码4" TEXT,
    "编码5" TEXT,
    "编码6" TEXT,
    "编码7" TEXT,
    "编码8" TEXT,
    "成绩1" TEXT,
    "成绩2" TEXT,
    "成绩3" TEXT,
    "成绩4" TEXT,
    "成绩5" TEXT,
    "成绩6" TEXT,
    "成绩7" TEXT,
    "成绩8" TEXT,
    "名次1" TEXT,
    "名次2" TEXT,
    "名次3" TEXT,
    "名次4" TEXT,
    "名次5" TEXT,
    "名次6" TEXT,
    "名次7" TEXT,
    "名次8" TEXT
);

-- 后续进程: later-round heats for check-in, same columns as 预备进程.
CREATE TABLE "后续进程" (
    "小组序号" TEXT,
    "项目码" TEXT,
    "组码" TEXT,
    "属性" TEXT,
    "姓名1" TEXT,
    "姓名2" TEXT,
    "姓名3" TEXT,
    "姓名4" TEXT,
    "姓名5" TEXT,
    "姓名6" TEXT,
    "姓名7" TEXT,
    "姓名8" TEXT,
    "单位1" TEXT,
    "单位2" TEXT,
    "单位3" TEXT,
    "单位4" TEXT,
    "单位5" TEXT,
    "单位6" TEXT,
    "单位7" TEXT,
    "单位8" TEXT,
    "编码1" TEXT,
    "编码2" TEXT,
    "编码3" TEXT,
    "编码4" TEXT,
    "编码5" TEXT,
    "编码6" TEXT,
    "编码7" TEXT,
    "编码8" TEXT,
    "成绩1" TEXT,
    "成绩2" TEXT,
    "成绩3" TEXT,
    "成绩4" TEXT,
    "成绩5" TEXT,
    "成绩6" TEXT,
    "成绩7" TEXT,
    "成绩8" TEXT,
    "名次1" TEXT,
    "名次2" TEXT,
    "名次3" TEXT,
    "名次4" TEXT,
    "名次5" TEXT,
    "名次6" TEXT,
    "名次7" TEXT,
    "名次8" TEXT
);

-- 比赛进程: heat results, one row per heat. Lane blocks: names, results, units, codes, places.
-- 小组序号 is the heat key: the database refuses an empty or repeated heat number.
CREATE TABLE "比赛进程" (
    "小组序号" TEXT NOT NULL UNIQUE CHECK("小组序号" <> ''),
    "项目码" TEXT,
    "组码" TEXT,
    "属性" TEXT,
    "姓名1" TEXT,
    "姓名2" TEXT,
    "姓名3" TEXT,
    "姓名4" TEXT,
    "姓名5" TEXT,
    "姓名6" TEXT,
    "姓名7" TEXT,
    "姓名8" TEXT,
    "成绩1" TEXT,
    "成绩2" TEXT,
    "成绩3" TEXT,
    "成绩4" TEXT,
    "成绩5" TEXT,
    "成绩6" TEXT,
    "成绩7" TEXT,
    "成绩8" TEXT,
    "单位1" TEXT,
    "单位2" TEXT,
    "单位3" TEXT,
    "单位4" TEXT,
    "单位5" TEXT,
    "单位6" TEXT,
    "单位7" TEXT,
    "单位8" TEXT,
    "编码1" TEXT,
    "编码2" TEXT,
    "编码3" TEXT,
    "编码4" TEXT,
    "编码5" TEXT,
    "编码6" TEXT,
    "编码7" TEXT,
    "编码8" TEXT,
    "名次1" TEXT,
    "名次2" TEXT,
    "名次3" TEXT,
    "名次4" TEXT,
    "名次5" TEXT,
    "名次6" TEXT,
    "名次7" TEXT,
    "名次8" TEXT
);

-- 赛次汇总: one gathered round of one event and group.
CREATE TABLE "赛次汇总" (
    "小组序号" TEXT,
    "单位" TEXT,
    "姓名" TEXT,
    "成绩" TEXT,
    "编码" TEXT,
    "小组名次" TEXT,
    "录取" TEXT
);

-- 赛次预时: planned start times; 时间 is a single blank when a cell has none.
CREATE TABLE "赛次预时" (
    "项目" TEXT,
    "分组" TEXT,
    "时间" TEXT
);

-- 奖证模版表: certificate templates.
CREATE TABLE "奖证模版表" (
    "模版名" TEXT,
    "幅面" TEXT,
    "打印方式" TEXT
);

-- 奖证临时表: text boxes of the certificate templates; geometry in twips, font size in points,
-- 颜色 as the text box reports it (RGB 0x00BBGGRR or a system colour 0x800000xx).
CREATE TABLE "奖证临时表" (
    "模版名" TEXT,
    "内容" TEXT,
    "左边" FLOAT,
    "上边" FLOAT,
    "宽度" FLOAT,
    "高度" FLOAT,
    "字号" FLOAT,
    "颜色" INTEGER
);
