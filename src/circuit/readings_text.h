#pragma once

#include <QLine>
#include <QList>
#include <QString>

// What a pupil who cannot see the scene is told of it, in the words she would read off it: no
// value the scene does not show.

// What the scene shows of the circuit at a moment.
struct SceneSight {
    int knobLeft;
    int needleOffset; // pixels right of the needle's zero
    int lampDim;      // 0 full glow, darker upwards
    bool switchClosed;
};

// The rheostat's resistance at knob place L: "15,8 Ом".
QString resistanceText(int L);

// Where the needle stands on the scale, in divisions: "стрелка на нуле", "стрелка на 24,8 деления".
QString needleText(double divisions);

// What the scene shows at a sight: "15,8 Ом, стрелка на 24,8 деления, лампа горит".
QString sightText(const SceneSight& sight);

// What changed between two sights, as a sighted pupil sees it change ("15,7 Ом, стрелка на
// 24,6 деления, лампа тусклее"); empty when nothing did.
QString changeText(const SceneSight& before, const SceneSight& after);

// What a plot of lines of the graph's surface shows, kept up as each line is drawn: how many
// segments, and from which point to which, whatever the number of lines.
class PlotSummary {
public:
    PlotSummary() = default;
    explicit PlotSummary(const QList<QLine>& lines);

    void add(QLine line);
    QString text() const;

private:
    int segments = 0;
    QPoint least; // the end with the least resistance, and the one with the most
    QPoint most;
};
