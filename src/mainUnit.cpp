#include "mainUnit.h"

#include "app/calculator.h"
#include "check/answer_key.h"
#include "circuit/derivations.h"
#include "scene/blend.h"
#include "scene/picture_loader.h"
#include "scene/wires.h"
#include "ui_mainUnit.h"

using namespace Qt::StringLiterals;

namespace {

const QColor RightVerdictColor{0, 128, 0};
const QColor WrongVerdictColor{255, 0, 0};

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), pictures(loadScenePictures()) {
    registerAssets();
    ui->setupUi(this);
    ui->Img_linej->setPicture(pictures.Img_linej);
    ui->Img_str->setPicture(pictures.Img_str);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui->Ed_cen, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_cenKeyPress);
    connect(ui->Ed_pok, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_pokKeyPress);
    connect(ui->Ed_pred, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_predKeyPress);

    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

// Runs once, after every control exists and before the window is first shown.
void TForm1::FormCreate() {
    ui->Button7->click(); // the form declares answers and a verdict; the pupil starts with none

    // The lamp's full glow, and an all-black picture of its size to fade it towards.
    Circuit.LampBitmap = std::make_unique<QImage>(pictures.Img_l.copy());
    Circuit.BlackBitmap = std::make_unique<QImage>(pictures.Img_l.size(), QImage::Format_RGB32);
    Circuit.BlackBitmap->fill(Qt::black);

    ui->P1->show();
    ui->P2->hide();
    ui->P3->hide();

    paint_st();
}

void TForm1::FormDestroy() {
    Circuit.LampBitmap.reset();
    Circuit.BlackBitmap.reset();
}

// Redraws the whole scene from the switch and the knob; later steps cover earlier ones.
void TForm1::paint_st() {
    Canvas& scene = ui->Img_osn->canvas();
    if (scene.bitmap().isNull())
        scene.setBitmap(QImage(ui->Img_osn->size(), QImage::Format_RGB32));

    scene.setBrushColor(Qt::white);
    scene.fillRect(scene.bitmap().rect());
    scene.draw({220, 190}, pictures.Img_shema);
    scene.draw({22, 312}, pictures.Img_akum);
    scene.draw({260, 370}, pictures.Img_reo);
    scene.draw({30, 180}, Circuit.SwitchState == 1 ? pictures.Img_vk1 : pictures.Img_vk0);
    scene.draw({496, 42}, pictures.Img_lamp);
    if (Circuit.SwitchState == 0)
        scene.draw({528, 62}, pictures.Img_lp);

    UpdateCircuitState(Circuit, ui->Img_linej->x());
    Img_c = BlendBitmaps(*Circuit.LampBitmap, *Circuit.BlackBitmap,
                         static_cast<quint8>(Circuit.LampDim & 0xFF));
    scene.drawKeyed(QPoint(496, 42) + DiodeInLamp, Img_c);
    scene.draw({224, 10}, pictures.Img_amp);
    ui->Img_str->move(Circuit.NeedleOffset + 252, 82);

    scene.setPen(WireColor, WireWidth);
    for (const QPolygon& wire : Wires)
        scene.polyline(wire);
}

void TForm1::Button4Click() {
    ui->P1->show();
    ui->P2->hide();
    ui->P3->hide();
}

void TForm1::Button1Click() {
    ui->P1->hide();
    ui->P2->show();
    ui->P3->hide();
}

void TForm1::Button2Click() {
    ui->P1->hide();
    ui->P2->hide();
    ui->P3->show();
}

void TForm1::Button3Click() {
    startCalculator(this);
}

void TForm1::Button5Click() {
    close();
}

// Compares the pupil's readings with the ammeter at the knob's position, whether or not the
// switch is closed. Each answer must match its text exactly; the first mismatch decides.
void TForm1::Button6Click() {
    Circuit.CurrentMA = CircuitCurrent(ui->Img_linej->x());
    const bool right = ui->Ed_cen->text() == u"2,5"_s &&
                       ui->Ed_pok->text() == QString::number(Circuit.CurrentMA) &&
                       ui->Ed_pred->text() == u"100"_s;

    QPalette palette = ui->Lbl_prav->palette();
    palette.setColor(QPalette::WindowText, right ? RightVerdictColor : WrongVerdictColor);
    ui->Lbl_prav->setPalette(palette);
    ui->Lbl_prav->setText(right ? u"Правильно"_s : u"Неправильно"_s);
}

// Empties the answers and the verdict; the verdict keeps its colour for the next check to set.
void TForm1::Button7Click() {
    // setText, unlike clear(), leaves no step for the context menu's Undo to bring back.
    ui->Ed_cen->setText(QString());
    ui->Ed_pok->setText(QString());
    ui->Ed_pred->setText(QString());
    ui->Lbl_prav->clear();
}

void TForm1::Ed_cenKeyPress(QChar& Key) {
    filterAnswerKey(ui->Ed_cen->text(), Key);
}

void TForm1::Ed_pokKeyPress(QChar& Key) {
    filterAnswerKey(ui->Ed_pok->text(), Key);
}

void TForm1::Ed_predKeyPress(QChar& Key) {
    filterAnswerKey(ui->Ed_pred->text(), Key);
}
