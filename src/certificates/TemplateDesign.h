#pragma once

// The certificate templates of the designer: a template (奖证模版表) names a paper and an orientation; its
// text boxes (奖证临时表) keep their text, place, size, font size and colour in the preview's twips. Here:
// the checks of a new template, the preview fitted to the paper, the boxes read and stored, the keyword
// list of a heat, and the growth of a box's printed font.

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace ado {
class Recordset;
}

namespace certificates {

// A template has at most this many boxes.
constexpr int maxBoxes = 20;

struct TemplateBox {
    QString text;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float fontSize = 0;
    uint32_t colour = 0; // OLE colour, or a system colour code kept as it is
    bool operator==(const TemplateBox&) const = default;
};

// The message refusing a new template, or "" when it may be added. `existingNames` as stored.
QString templateAddRefusal(bool sampleOpen, const QString& name, const QString& paperSize,
                           const QString& orientation, const QStringList& existingNames);

// The preview as designed: its centre and its size (twips).
struct PreviewDesign {
    float centerX = 7425;
    float centerY = 3420;
    float baseWidth = 8130;
    int16_t baseHeight = 6600;
};

struct PreviewPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Short side over long side of "A3", "A4" and "A5"; 0 for any other paper.
float paperRatioOf(const QString& paperSize);

// The preview for a paper and orientation ("纵向" portrait, anything else landscape), centred where it
// was designed. `ratio` is the window's paper ratio: a known paper sets it; an unknown one keeps it, or
// takes A4's when none was set yet, so the preview never loses a side.
PreviewPlace fitPreview(const QString& paperSize, const QString& orientation, float& ratio,
                        const PreviewDesign& design = {});

// The boxes of a template in table order, at most maxBoxes (exact comparison of 模版名).
std::vector<TemplateBox> templateBoxes(ado::Recordset& boxes, const QString& templateName);

// Replaces the stored boxes of `templateName` with `shown`, stored under `ownerName`, in one
// transaction; a refusal raises vb::Error and leaves the stored rows as they were.
void storeTemplateBoxes(ado::Recordset& boxes, const QString& templateName, const QString& ownerName,
                        const std::vector<TemplateBox>& shown);

// Deletes the boxes of the named templates, in one transaction.
void deleteTemplateBoxes(ado::Recordset& boxes, const QStringList& templateNames);

// The item of the heat picker: heat number, "/", then event, group and round run together.
QString heatItem(const std::vector<vb::Variant>& heatRow);
// The heat number of a picker item: the text before its first "/", the whole text without one.
QString heatNumberOfItem(const QString& item);
// The words that follow a heat's own twelve in the keyword list.
const QStringList& fixedKeywords();
// The keyword list of one heat: positions 0 to 11 of its row, each trimmed (Null empty), then the
// fixed words.
QStringList heatKeywords(const std::vector<vb::Variant>& heatRow);

// The largest printed size a box grows to.
constexpr int largestPrintSize = 400;

// The font size a box prints at: from its size rounded (halves to even) one point at a time, at least one
// point up, until the text at that size is as wide as `scaledWidth` or wider, or the largest size is
// reached. `widthAt` measures the text at a size.
int grownFontSize(float boxFontSize, double scaledWidth, const std::function<double(int)>& widthAt);

} // namespace certificates
