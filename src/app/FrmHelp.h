#pragma once

// The help window: a fixed chart of the results desk's work, from the set-up tables to the certificates.
// Nothing in it acts.

#include "platform/ui/Form.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace ui {
class Label;
}

// The chart itself: boxes with their texts, joined by arrows; the road the heats take outside the
// results desk is dotted. Coordinates in twips.
class FlowChart : public QWidget {
public:
    struct Box {
        ui::TwipsRect place;
        QStringList texts;
    };
    struct Arrow {
        int from; // 1-based box numbers
        int to;
        bool dotted;
    };
    struct FreeText {
        ui::TwipsRect place;
        QString text;
    };

    explicit FlowChart(QWidget* parent = nullptr);

    const std::vector<Box>& boxes() const { return m_boxes; }
    const std::vector<Arrow>& arrows() const { return m_arrows; }
    const std::vector<FreeText>& freeTexts() const { return m_freeTexts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Box> m_boxes;
    std::vector<Arrow> m_arrows;
    std::vector<FreeText> m_freeTexts;
};

class FrmHelp : public ui::Form {
public:
    FrmHelp();

    ui::Label* Label1; // the line across the top
    FlowChart* Chart;
    ui::Label* LblNote; // the note at the bottom right

protected:
    void Form_Load() override;
};
