/*
 * Holds the picker's fixed texts and tests only the two ends of a typed one, not the numbers
 * between the slashes.
 */
#include "setup/ScoringRulesLogic.h"

using namespace Qt::StringLiterals;

namespace setup {

const QStringList& scoringPresets() {
    static const QStringList presets{
        u"9/7/6/5/4/3/2/1/"_s,
        u"7/5/4/3/2/1/"_s,
        u"18/14/12/10/8/6/4/2/"_s,
        u"14/10/8/6/4/2/"_s,
        u"36/28/24/20/16/12/8/4/"_s,
        u"28/20/16/12/8/4/"_s,
        u"11/9/8/7/6/5/4/3/2/1/"_s,
        u"10/8/7/6/5/4/3/2/1/"_s,
        u"8/6/5/4/3/2/1/"_s,
        u"6/4/3/2/1/"_s,
        u"5/3/2/1/"_s,
    };
    return presets;
}

QString initialScoringText() {
    return u"7/5/4/3/2/1/"_s;
}

QString scoringFillRefusal(const QString& text) {
    // "7/5/4" is refused for its missing last slash and "/" for its first; a blank after the last
    // slash is refused too.
    if (text.isEmpty() || text.startsWith(u'/') || !text.endsWith(u'/'))
        return u"填入分值不能为空 并且不能以 / 符开头,但必须以 / 符结尾!"_s;
    return {};
}

} // namespace setup
