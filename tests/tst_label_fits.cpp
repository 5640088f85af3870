#include "find_control.h"
#include "mainUnit.h"
#include "widgets/known_fits.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The labels' fits to their texts kept in the user's cache from one start to the next: a window
// made with them is the window measured afresh, and an answer is taken only for the text, box and
// face it was measured in.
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
    static QList<Seen> labelsOf(const TForm1& form);
    static QList<QByteArray> answers();
    static void writeAnswers(const QList<QByteArray>& lines);
};

namespace {

const QStringList FittedLabels{u"Label1"_s,  u"Label3"_s, u"Label9"_s,   u"Label10"_s,
                               u"Label13"_s, u"Label5"_s, u"Label2"_s,   u"Label22"_s,
                               u"Label4"_s,  u"Label6"_s, u"Lbl_prav"_s, u"Label8"_s};

// Pixels added to every answer kept: Label13's room is wider than its box by more.
constexpr int Poison = 20;

} // namespace

void TestLabelFits::initTestCase() {
    QStandardPaths::setTestModeEnabled(true); // the tests' own cache, not the user's
}

void TestLabelFits::init() {
    QFile::remove(knownFitsFile());
}

QList<TestLabelFits::Seen> TestLabelFits::labelsOf(const TForm1& form) {
    QList<Seen> seen;
    for (const QString& name : FittedLabels) {
        auto* label = findControl<QLabel>(form, name);
        seen.append({label->geometry(), label->font(), label->grab().toImage()});
    }
    return seen;
}

QList<QByteArray> TestLabelFits::answers() {
    QFile file(knownFitsFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

void TestLabelFits::writeAnswers(const QList<QByteArray>& lines) {
    QFile file(knownFitsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n') + '\n');
}

void TestLabelFits::aWindowFromKnownFitsIsTheWindowMeasured() {
    const QList<Seen> measured = labelsOf(TForm1());
    QVERIFY2(answers().size() >= 10, "every label with a text that fits is remembered");
    QCOMPARE(labelsOf(TForm1()), measured);
}

void TestLabelFits::anAnswerIsTakenOnlyWhereItWasMeasured_data() {
    QTest::addColumn<int>("changedField"); // of an answer: 0 the face as found, 1 the question
    QTest::addColumn<bool>("taken");
    QTest::newRow("the same face, text and box") << -1 << true;
    QTest::newRow("another font file or rendering") << 0 << false;
    QTest::newRow("another text, font asked for or room") << 1 << false;
}

// Every answer kept is made wider: where it is taken, Label13 shows it.
void TestLabelFits::anAnswerIsTakenOnlyWhereItWasMeasured() {
    QFETCH(int, changedField);
    QFETCH(bool, taken);
    const QList<Seen> measured = labelsOf(TForm1());
    QList<QByteArray> lines = answers();
    QVERIFY(!lines.isEmpty());
    for (QByteArray& line : lines) {
        QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 4);
        fields[2] = QByteArray::number(fields[2].toInt() + Poison);
        if (changedField >= 0)
            fields[changedField].replace(0, 4, "beef");
        line = fields.join(' ');
    }
    writeAnswers(lines);

    const TForm1 form;
    const int label13 = int(FittedLabels.indexOf(u"Label13"_s));
    const int width = findControl<QLabel>(form, u"Label13"_s)->width();
    if (taken) {
        QCOMPARE(width, measured[label13].geometry.width() + Poison);
    } else {
        QCOMPARE(width, measured[label13].geometry.width());
        QCOMPARE(labelsOf(form), measured);
    }
}

QTEST_MAIN(TestLabelFits)
#include "tst_label_fits.moc"
