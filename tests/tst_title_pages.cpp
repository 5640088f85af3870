#include "find_control.h"
#include "mainUnit.h"
#include "platform/title_bar_colour.h"
#include "widgets/picture_box.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

template <typename Widget = QWidget> Widget* child(const TForm1& form, const QString& name) {
    return findControl<Widget>(form, name);
}

// Rows are tagged with the name of the control they are about.
QString controlOfThisRow() {
    return QString::fromLatin1(QTest::currentDataTag());
}

// What the pupil sees over a widget's bounds: the window drawn with its background and all.
QImage seen(QWidget* widget) {
    QWidget* window = widget->window();
    const QRect bounds(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(bounds).toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour the text is drawn in: the darkest pixel of the label.
QColor textColour(QWidget* label) {
    const QImage image = seen(label);
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

} // namespace

class TestTitlePages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exactTexts_data();
    void exactTexts();
    void theAimAndTheRheostat();
    void geometry_data();
    void geometry();
    void fonts_data();
    void fonts();
    void longTextsFitTheirBoxes_data();
    void longTextsFitTheirBoxes();
    void drawingOrderInTheTitleFrame();
    void transparentPixelsShowTheFrame_data();
    void transparentPixelsShowTheFrame();
    void clicksChangeNothing_data();
    void clicksChangeNothing();

private:
    std::unique_ptr<TForm1> form;
};

void TestTitlePages::init() {
    form = std::make_unique<TForm1>();
    form->show(); // fonts given in pixels apply once the widgets are polished
    // The procedure looked at once, then the title page again, as the pupil opens them: a page's
    // texts are fitted to their labels when it is first shown.
    child<QPushButton>(*form, QStringLiteral("Button1"))->click();
    child<QPushButton>(*form, QStringLiteral("Button4"))->click();
}

void TestTitlePages::cleanup() {
    form.reset();
}

void TestTitlePages::exactTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << "Лабораторная работа";
    QTest::newRow("Label3") << "Ход работы:";
    QTest::newRow("Label10")
        << "Поставьте ползунок на максимальное сопротивление.\n"
           "При этом сила тока на амперметре будет минимальна.\n"
           "Начните уменьшать сопротивление, при этом сила тока начнет увеличиваться.\n"
           "Начните увеличивать сопротивление, при этом сила тока начнет уменьшаться.\n"
           "Можно сделать вывод, что зависимость силы тока от сопротивления - убывающая.";
}

void TestTitlePages::exactTexts() {
    QFETCH(QString, text);
    QCOMPARE(child<QLabel>(*form, controlOfThisRow())->text(), text);
}

void TestTitlePages::theAimAndTheRheostat() {
    const QStringList lines = child<QLabel>(*form, "Label9")->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.first(),
             "Цель работы: научиться пользоваться реостатом для изменения силы тока в цепи.");
    for (const QString& line : lines)
        QVERIFY2(line.size() > 40 && line == line.trimmed(), qPrintable(line));
    // The diagram marks the rheostat with a Latin capital R, and the text names it the same way.
    QVERIFY2(lines.at(1).contains(QRegularExpression(QStringLiteral("\\bR\\b"))),
             qPrintable(lines.at(1)));
}

void TestTitlePages::geometry_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("Label1") << "P1" << QRect(144, 16, 215, 24);
    QTest::newRow("GroupBox2") << "P1" << QRect(8, 104, 977, 385);
    QTest::newRow("Shape1") << "GroupBox2" << QRect(80, 8, 265, 201);
    QTest::newRow("Image1") << "GroupBox2" << QRect(352, 18, 387, 82);
    QTest::newRow("Image2") << "GroupBox2" << QRect(85, 13, 259, 192);
    QTest::newRow("GroupBox1") << "P2" << QRect(8, 8, 977, 601);
    QTest::newRow("Label3") << "GroupBox1" << QRect(16, 16, 130, 24);
    QTest::newRow("Label9") << "GroupBox1" << QRect(8, 40, 961, 273);
    QTest::newRow("Label10") << "GroupBox1" << QRect(8, 320, 489, 201);
    QTest::newRow("Image3") << "GroupBox1" << QRect(528, 328, 293, 165);
}

void TestTitlePages::geometry() {
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QWidget* widget = child(*form, controlOfThisRow());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), bounds);

    if (auto* picture = qobject_cast<PictureBox*>(widget)) {
        QCOMPARE(picture->drawnPicture().size(), bounds.size()); // shown unscaled, whole
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
        const QSize text = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text());
        QVERIFY2(text.width() <= bounds.width() && text.height() <= bounds.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(text.width()).arg(text.height())));
    }
}

void TestTitlePages::fonts_data() {
    QTest::addColumn<QString>("pageButton");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Label1") << "Button4" << 21 << false << QColor(Qt::black);
    QTest::newRow("Label3") << "Button1" << 21 << true << QColor(0, 0, 255);
    QTest::newRow("Label9") << "Button1" << 19 << false << QColor(Qt::black);
    QTest::newRow("Label10") << "Button1" << 19 << false << QColor(Qt::black);
}

void TestTitlePages::fonts() {
    QFETCH(QString, pageButton);
    QFETCH(int, pixels);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    child<QPushButton>(*form, pageButton)->click();
    auto* label = child<QLabel>(*form, controlOfThisRow());

    const QFontInfo font(label->font());
    QVERIFY2(font.family() == "Arial" || font.family() == "Liberation Sans",
             qPrintable(font.family()));
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.italic(), italic);
    QVERIFY(!font.bold());

    QCOMPARE(textColour(label), colour);
    QVERIFY(label->alignment().testFlag(Qt::AlignLeft));
}

void TestTitlePages::longTextsFitTheirBoxes_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("Label9") << 7;
    QTest::newRow("Label10") << 5;
}

void TestTitlePages::longTextsFitTheirBoxes() {
    QFETCH(int, lines);
    auto* label = child<QLabel>(*form, controlOfThisRow());
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment().testFlag(Qt::AlignTop));

    // Where Arial is missing it is Liberation Sans, which has the same metrics.
    QFont liberation = label->font();
    liberation.setFamilies({QStringLiteral("Liberation Sans")});
    QCOMPARE(QFontInfo(liberation).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(liberation);
    const int textHeight = metrics
                               .boundingRect(QRect(0, 0, label->width(), 10 * label->height()),
                                             Qt::TextWordWrap, label->text())
                               .height();

    QVERIFY2(textHeight > lines * metrics.lineSpacing(), "the long lines wrap at the right edge");
    for (const int height : {textHeight, label->heightForWidth(label->width())})
        QVERIFY2(
            height <= label->height(),
            qPrintable(QStringLiteral("%1 px of text in %2 px").arg(height).arg(label->height())));
    QVERIFY2(textHeight > label->height() * 2 / 3, "the text fills most of its box");
}

void TestTitlePages::drawingOrderInTheTitleFrame() {
    auto* frame = child<QGroupBox>(*form, "GroupBox2");
    QStringList order;
    for (const QWidget* widget : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        order << widget->objectName();
    QCOMPARE(order, QStringList({"Shape1", "Image1", "Image2"})); // bottom to top

    // The photograph covers the white inside of its border, all but a thin margin.
    const QImage shown = seen(frame);
    const QImage photo =
        child<PictureBox>(*form, "Image2")->drawnPicture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(85, 13, 259, 192), photo);

    const QColor border = activeTitleBarColour();
    for (const QPoint point : {QPoint(80, 8), QPoint(80, 100), QPoint(344, 100), QPoint(200, 8),
                               QPoint(200, 208), QPoint(344, 208)})
        QCOMPARE(shown.pixelColor(point), border);
    for (const QPoint point : {QPoint(81, 100), QPoint(84, 100), QPoint(200, 9), QPoint(200, 12),
                               QPoint(200, 205), QPoint(200, 207)})
        QCOMPARE(shown.pixelColor(point), QColor(Qt::white));
}

void TestTitlePages::transparentPixelsShowTheFrame_data() {
    QTest::addColumn<QString>("pageButton");
    QTest::newRow("Image1") << "Button4"; // the lettering
    QTest::newRow("Image3") << "Button1"; // the circuit diagram
}

void TestTitlePages::transparentPixelsShowTheFrame() {
    QFETCH(QString, pageButton);
    child<QPushButton>(*form, pageButton)->click();
    auto* box = child<PictureBox>(*form, controlOfThisRow());
    const QImage shown = seen(box);
    const QImage art = box->drawnPicture();
    int transparent = 0;
    int drawn = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const int alpha = art.pixelColor(x, y).alpha();
            if (alpha == 0) {
                ++transparent;
                if (shown.pixelColor(x, y) != QColor(Qt::white))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) shows %3")
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixelColor(x, y).name())));
            } else if (alpha == 255) {
                drawn += shown.pixelColor(x, y).lightness() < 160;
            }
        }
    }
    QVERIFY(transparent > art.width() * art.height() / 3);
    QVERIFY2(drawn > 500, "the picture's own strokes and letters are drawn");
}

void TestTitlePages::clicksChangeNothing_data() {
    QTest::addColumn<QString>("pageButton");
    QTest::newRow("P1") << "Button4";
    QTest::newRow("P2") << "Button1";
}

void TestTitlePages::clicksChangeNothing() {
    QFETCH(QString, pageButton);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* button = child(*form, pageButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* shownPage = child(*form, controlOfThisRow());
    const QImage before = seen(form.get());

    const QList<QWidget*> controls = shownPage->findChildren<QWidget*>();
    QVERIFY(controls.size() >= 4);
    for (QWidget* control : controls) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::mouseDClick(control, Qt::LeftButton);
        QTest::mouseRelease(control, Qt::LeftButton);
        QTest::mouseClick(control, Qt::RightButton);
    }
    QTest::mouseClick(shownPage, Qt::LeftButton, {}, {500, 580});

    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(shownPage->isVisible());
    QCOMPARE(seen(form.get()), before);
}

QTEST_MAIN(TestTitlePages)
#include "tst_title_pages.moc"
