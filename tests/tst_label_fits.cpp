#include "find_control.h"
#include "mainUnit.h"
#include "widgets/fit_to_text.h"
#include "widgets/known_fits.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The labels' fits to their texts kept in the user's cache from one start to the next: a window
// made with them is the window measured afresh, and an answer is taken only for the text, box and
// face it was measured in, and the condensed face it fitted in. Beside the window's labels, a
// verdict in a room that holds only "Правильно", as tst_wide_font's, is condensed to fit.
class TestLabelFits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void aWindowFromKnownFitsIsTheWindowMeasured();
    void anAnswerIsTakenOnlyWhereItWasMeasured_data();
    void anAnswerIsTakenOnlyWhereItWasMeasured();

private:
    // What the pupil sees of each fitted label: its place, its face and its pixels.
    struct Seen {
        QRect geometry;
        QFont font;
        QImage pixels;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen(QLabel& label);
    static QList<Seen> fittedNow(); // the labels of a new window, and a condensed verdict
    static QList<QByteArray> answers();
    static void writeAnswers(const QList<QByteArray>& lines);
};

namespace {

const QStringList FittedLabels{u"Label1"_s,  u"Label3"_s, u"Label9"_s,   u"Label10"_s,
                               u"Label13"_s, u"Label5"_s, u"Label2"_s,   u"Label22"_s,
                               u"Label4"_s,  u"Label6"_s, u"Lbl_prav"_s, u"Label8"_s};

constexpr int Poison = 20; // pixels added to the height of every fit kept

} // namespace

void TestLabelFits::initTestCase() {
    QStandardPaths::setTestModeEnabled(true); // the tests' own cache, not the user's
}

void TestLabelFits::init() {
    QFile::remove(knownFitsFile());
}

TestLabelFits::Seen TestLabelFits::seen(QLabel& label) {
    return {label.geometry(), label.font(), label.grab().toImage()};
}

QList<TestLabelFits::Seen> TestLabelFits::fittedNow() {
    const TForm1 form;
    QList<Seen> labels;
    for (const QString& name : FittedLabels)
        labels.append(seen(*findControl<QLabel>(form, name)));
    const QFont face = findControl<QLabel>(form, u"Lbl_prav"_s)->font();
    const int room = QFontMetrics(face).horizontalAdvance(u"Правильно"_s) + 2;
    QLabel verdict(u"Неправильно"_s);
    verdict.setFont(face);
    verdict.setMaximumWidth(room);
    verdict.resize(room, 18);
    fitToText(verdict);
    labels.append(seen(verdict));
    return labels;
}

QList<QByteArray> TestLabelFits::answers() {
    QFile file(knownFitsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// Written as another start of the program would, a while later: the program reads the file again
// when its time or size has changed.
void TestLabelFits::writeAnswers(const QList<QByteArray>& lines) {
    QFile file(knownFitsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n') + '\n');
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                             QFileDevice::FileModificationTime));
}

void TestLabelFits::aWindowFromKnownFitsIsTheWindowMeasured() {
    const QList<Seen> measured = fittedNow();
    const int condensed = measured.last().font.stretch();
    QVERIFY2(condensed > 0 && condensed < 100, qPrintable(QString::number(condensed)));
    QCOMPARE(answers().size(), FittedLabels.size()); // Label22 and Label6 ask the same
    QCOMPARE(fittedNow(), measured);
}

void TestLabelFits::anAnswerIsTakenOnlyWhereItWasMeasured_data() {
    // Of a fit kept: 0 the face as found, 1 the question, 5 the face the text fitted in.
    QTest::addColumn<int>("changedField");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the same face, text and box") << -1 << true;
    QTest::newRow("another font file or rendering") << 0 << false;
    QTest::newRow("another text, font asked for or room") << 1 << false;
    QTest::newRow("another face fitted in") << 5 << false;
}

// Every fit kept is made taller: where it is taken, Label13 and the condensed verdict show it.
void TestLabelFits::anAnswerIsTakenOnlyWhereItWasMeasured() {
    QFETCH(int, changedField);
    QFETCH(bool, taken);
    const QList<Seen> measured = fittedNow();
    QList<QByteArray> lines = answers();
    QVERIFY(!lines.isEmpty());
    for (QByteArray& line : lines) {
        QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 6);
        fields[4] = QByteArray::number(fields[4].toInt() + Poison);
        if (changedField >= 0)
            fields[changedField].replace(0, 4, "beef");
        line = fields.join(' ');
    }
    writeAnswers(lines);

    const QList<Seen> now = fittedNow();
    if (taken) {
        for (const int poisoned : {int(FittedLabels.indexOf(u"Label13"_s)), int(now.size() - 1)})
            QCOMPARE(now[poisoned].geometry.height(),
                     measured[poisoned].geometry.height() + Poison);
    } else {
        QCOMPARE(now, measured);
    }
}

QTEST_MAIN(TestLabelFits)
#include "tst_label_fits.moc"
