#include "mainUnit.h"

#include "app/calculator.h"
#include "circuit/derivations.h"
#include "scene/blend.h"
#include "scene/title_pictures.h"
#include "scene/wires.h"
#include "ui_mainUnit.h"

#include <algorithm>

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), pictures(loadScenePictures()) {
    ui->setupUi(this);
    const TitlePictures title = loadTitlePictures();
    ui->Image1->setPicture(title.Image1);
    ui->Image2->setPicture(title.Image2);
    ui->Image3->setPicture(pictures.Img_shema);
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
    connect(ui->Img_linej, &PictureBox::mousePressed, this, &TForm1::Img_linejMouseDown);
    connect(ui->Img_linej, &PictureBox::mouseMoved, this, &TForm1::Img_linejMouseMove);
    connect(ui->Img_linej, &PictureBox::mouseReleased, this, &TForm1::Img_linejMouseUp);
    connect(ui->Img_vkl, &PictureBox::clicked, this, &TForm1::Img_vklClick);
    connect(ui->CBox1, &ReleaseCheckBox::mouseReleased, this, &TForm1::CBox1MouseUp);

    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

// Runs once, after every control exists and before the window is first shown.
void TForm1::FormCreate() {
    // The lamp's full glow, and an all-black picture of its size to fade it towards.
    Circuit.LampBitmap = std::make_unique<QImage>(pictures.Img_l.copy());
    Circuit.BlackBitmap = std::make_unique<QImage>(pictures.Img_l.size(), QImage::Format_RGB32);
    Circuit.BlackBitmap->fill(Qt::black);

    Canvas& graph = ui->Img_osn_graf->canvas();
    graph.setBitmap(QImage(ui->Img_osn_graf->size(), QImage::Format_RGB32));
    ClearGraph();
    graph.setPen(Qt::red, 2);

    ui->P1->show();
    ui->P2->hide();
    ui->P3->hide();

    paint_st();

    graph.moveTo({60, 250}); // below the axis, on its "5" label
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

void TForm1::ClearGraph() {
    Canvas& graph = ui->Img_osn_graf->canvas();
    graph.setBrushColor(Qt::white);
    graph.fillRect(graph.bitmap().rect());
    graph.draw({0, 0}, pictures.Img_graf);
}

// While the switch is closed and the box ticked, every step of the knob extends the plot.
void TForm1::ExtendGraph() {
    if (Circuit.SwitchState != 1 || !ui->CBox1->isChecked())
        return;
    ui->Img_osn_graf->canvas().lineTo(UpdateGraphPoint(Circuit, ui->Img_linej->x()));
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

void TForm1::Img_linejMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) {
    Circuit.Dragging = true;
    Circuit.DragStartX = at.x();
}

// The grab point stays under the pointer horizontally; the knob never leaves its travel.
void TForm1::Img_linejMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint at) {
    if (!Circuit.Dragging)
        return;
    const int left = ui->Img_linej->x() + at.x() - Circuit.DragStartX;
    ui->Img_linej->move(std::clamp(left, SliderMin, SliderMax), ui->Img_linej->y());
    paint_st();
    ExtendGraph();
}

void TForm1::Img_linejMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    Circuit.Dragging = false;
}

void TForm1::Img_vklClick() {
    Circuit.SwitchState = Circuit.SwitchState == 1 ? 0 : 1;
    paint_st();
}

// A mouse tick sets the plot's start point at the knob; a mouse untick wipes the plot.
void TForm1::CBox1MouseUp() {
    if (ui->CBox1->isChecked() && Circuit.GraphStarted == 0) {
        Circuit.GraphStarted = 1;
        ui->Img_osn_graf->canvas().moveTo(UpdateGraphPoint(Circuit, ui->Img_linej->x()));
    }
    if (!ui->CBox1->isChecked()) {
        Circuit.GraphStarted = 0;
        ClearGraph();
    }
}
