/*
 * Round-trips texts through the clipboard: what was set comes back character for character, a
 * shorter text leaves nothing of a longer one, and clearing yields an empty string.
 */
#include "platform/clipboard/Clipboard.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Clipboard, AChineseMultiLineTextComesBackUnchanged) {
    // Tab, both kinds of line end and leading and trailing spaces are included because a
    // conversion could easily change them.
    const QString heat = u"男子100米\t第1组\r\n 张三,一中\n李四  \n"_s;
    clipboard::setText(heat);
    EXPECT_EQ(clipboard::getText(), heat);
}

TEST(Clipboard, SettingATextReplacesTheWholeOldOne) {
    clipboard::setText(u"第一段很长的文字"_s);
    clipboard::setText(u"短"_s);
    EXPECT_EQ(clipboard::getText(), u"短"_s);
}

TEST(Clipboard, AClearedClipboardHoldsNoText) {
    clipboard::setText(u"关键词"_s);
    clipboard::clear();
    EXPECT_EQ(clipboard::getText(), QString());
}

} // namespace
