#include "readings_text.h"

#include "derivations.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A number as the pupil's books write it, with a decimal comma.
QString decimal(double value, int places) {
    return QString::number(value, 'f', places).replace(u'.', u',');
}

// The word that goes with a whole count: 1 деление, 2 деления, 5 делений.
QString counted(int count, const QString& one, const QString& few, const QString& many) {
    const int tens = count % 100;
    const int units = count % 10;
    if (units == 1 && tens != 11)
        return one;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        return few;
    return many;
}

QString lampChange(const SceneSight& before, const SceneSight& after) {
    if (before.switchClosed != after.switchClosed)
        return after.switchClosed ? u"лампа горит"_s : u"лампа не горит"_s;
    if (!after.switchClosed || before.lampDim == after.lampDim)
        return {};
    return after.lampDim < before.lampDim ? u"лампа ярче"_s : u"лампа тусклее"_s;
}

QString pointText(QPoint point) {
    return u"%1 Ом и %2 мА"_s.arg(decimal(GraphAxisOhms(point.x()), 1),
                                  decimal(GraphAxisMilliamps(point.y()), 0));
}

} // namespace

QString resistanceText(int L) {
    return decimal(RheostatOhms(L), 1) + u" Ом"_s;
}

QString needleText(double divisions) {
    if (divisions == 0)
        return u"стрелка на нуле"_s;
    if (divisions != std::floor(divisions))
        return u"стрелка на %1 деления"_s.arg(decimal(divisions, 1));
    const int whole = static_cast<int>(divisions);
    return u"стрелка на %1 %2"_s.arg(whole).arg(
        counted(whole, u"деление"_s, u"деления"_s, u"делений"_s));
}

QString sightText(const SceneSight& sight) {
    return u"%1, %2, %3"_s.arg(resistanceText(sight.knobLeft),
                               needleText(NeedleDivisions(sight.needleOffset)),
                               sight.switchClosed ? u"лампа горит"_s : u"лампа не горит"_s);
}

QString changeText(const SceneSight& before, const SceneSight& after) {
    QStringList changes;
    if (before.knobLeft != after.knobLeft)
        changes << resistanceText(after.knobLeft);
    if (before.needleOffset != after.needleOffset)
        changes << needleText(NeedleDivisions(after.needleOffset));
    if (const QString lamp = lampChange(before, after); !lamp.isEmpty())
        changes << lamp;
    return changes.join(u", "_s);
}

void PlotSummary::add(QLine line) {
    if (line.p1() == line.p2())
        return; // a point, no segment
    if (segments++ == 0)
        least = most = line.p1();
    for (const QPoint end : {line.p1(), line.p2()}) {
        if (end.x() < least.x())
            least = end;
        if (end.x() >= most.x())
            most = end;
    }
}

QString PlotSummary::text() const {
    if (segments == 0)
        return u"На графике ничего не построено"_s;
    QString text = u"На графике %1 %2, от %3 до %4"_s.arg(segments).arg(
        counted(segments, u"отрезок"_s, u"отрезка"_s, u"отрезков"_s), pointText(least),
        pointText(most));
    if (least.y() < most.y())
        text += u": с ростом сопротивления сила тока падает"_s;
    return text;
}

PlotSummary::PlotSummary(const QList<QLine>& lines) {
    for (const QLine line : lines)
        add(line);
}
