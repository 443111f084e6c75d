#pragma once

// One certificate on one worksheet: the title, the athlete's name and ":", the award sentence, the closing
// words, the signature and the date in fixed cells of the sheet. Two layouts: the medallist's, for every
// medal of every batch, and the place's.

#include "platform/vb/Variant.h"

#include <QString>

namespace excel {
class Workbook;
}

namespace certificates {

// The wording the certificate window offers, each text as typed.
struct CertificateTexts {
    QString font;
    QString title;
    QString closing;
    QString meetName;
    QString signature;
    QString date;

    // Every text with its leading and trailing blanks removed.
    CertificateTexts trimmed() const;
};

// The columns of one entry a certificate reads, as stored (Null kept).
struct CertificateEntry {
    vb::Variant name;
    vb::Variant group;
    vb::Variant event;
};

enum class Layout { Medallist, Place };

// "第一名。" to "第六名。" for the places 1 to 6; "" for any other.
QString placeWord(int place);

// The award sentence of a layout; Null when a part it joins is Null (the cell then stays empty).
vb::Variant awardSentence(Layout layout, const QString& meetName, const CertificateEntry& entry,
                          const QString& word);

// Adds one sheet in front of the active sheet of the workbook and writes one certificate on it. `texts`
// are already trimmed; an empty font leaves every text in the sheet's standard font, the sizes still
// apply. A name the workbook refuses for the sheet leaves it the name it was given when added.
void writeCertificate(excel::Workbook& book, Layout layout, const CertificateTexts& texts,
                      const CertificateEntry& entry, const QString& word);

// Hides "sheet1" to "sheet3", skipping any the workbook lacks or must keep visible.
void hideDefaultSheets(excel::Workbook& book);

} // namespace certificates
