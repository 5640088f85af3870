#include "mainUnit.h"

#include "calculator/start_calculator.h"
#include "check/answer_key.h"
#include "circuit/derivations.h"
#include "platform/title_bar_colour.h"
#include "scene/blend.h"
#include "scene/canvas.h"
#include "scene/title_pictures.h"
#include "scene/wires.h"
#include "ui_mainUnit.h"
#include "widgets/accessible_roles.h"
#include "widgets/assisted_keyboard.h"
#include "widgets/fit_to_text.h"
#include "widgets/touch_keypad.h"

#include <QPixmap>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor RightVerdictColor{0, 128, 0};
const QColor WrongVerdictColor{255, 0, 0};

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), pictures(loadScenePictures()) {
    installAccessibleRoles();
    ui->setupUi(this);
    setWindowIcon(QPixmap::fromImage(loadWindowIcon()));
    showPictures(loadTitlePictures());
    ui->Shape1->setStyleSheet(u"border: 1px solid %1; background: white;"_s.arg(
        activeTitleBarColour().name())); // the photograph's border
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
    connect(ui->Img_linej, &PictureBox::placeAsked, this, &TForm1::Img_linejPlaceAsked);
    connect(ui->Img_vkl, &PictureBox::clicked, this, &TForm1::Img_vklClick);
    connect(ui->CBox1, &ReleaseCheckBox::mouseReleased, this, &TForm1::CBox1MouseUp);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui->Ed_cen, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_cenKeyPress);
    connect(ui->Ed_pok, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_pokKeyPress);
    connect(ui->Ed_pred, &KeyFilterEdit::keyPressed, this, &TForm1::Ed_predKeyPress);
    // Text arriving whole, from a paste or an input method, meets the same rule.
    for (KeyFilterEdit* field : {ui->Ed_cen, ui->Ed_pok, ui->Ed_pred})
        connect(field, &KeyFilterEdit::textArriving, this,
                [field](QString& text, const QString& staying) {
                    text = filterAnswerText(field->text(), staying, text);
                });
    auto* keypad = new TouchKeypad(ui->P3); // answers typed by finger, where there is no keyboard
    keypad->serve({ui->Ed_cen, ui->Ed_pok, ui->Ed_pred}, {ui->Button6, ui->Lbl_prav},
                  {QRect(ui->Img_osn->mapTo(ui->P3, AmmeterOnScene), AmmeterSize)});

    ui->Img_linej->setValueRange(SliderMin, SliderMax,
                                 [](double left) { return resistanceText(int(left)); });
    ui->Img_str->setValueRange(0, AmmeterDivisions, needleText);
    // The form places them in the Tab cycle, after the bar and before "Проверить".
    assistedKeyboard =
        std::make_unique<AssistedKeyboard>(QList<QWidget*>{ui->Img_vkl, ui->Img_linej});

    FormCreate();
    followScreenResolution();
}

TForm1::~TForm1() {
    FormDestroy();
}

// Runs once, after every control exists and before the window is first shown.
void TForm1::FormCreate() {
    ui->Button7->click(); // the form declares answers and a verdict; the pupil starts with none

    makeGlowBitmaps();

    Canvas& graph = ui->Img_osn_graf->canvas();
    graph.setBlank(ui->Img_osn_graf->size(), pictures.ratio);
    ClearGraph();
    graph.setPen(Qt::red, 2);

    showPage(1);
    paint_st();
    describeScene();
    graph.moveTo(PenAtRest);
}

void TForm1::FormDestroy() {
    Circuit.LampBitmap.reset();
    Circuit.BlackBitmap.reset();
}

// The pictures of the controls, at the resolution of the scene's pictures.
void TForm1::showPictures(const TitlePictures& title) {
    ui->Image1->setPicture(title.Image1);
    ui->Image2->setPicture(title.Image2);
    ui->Image3->setPicture(pictures.Img_shema);
    ui->Img_linej->setPicture(pictures.Img_linej);
    ui->Img_str->setPicture(pictures.Img_str);
}

// The lamp's full glow, and an all-black picture of its size to fade it towards.
void TForm1::makeGlowBitmaps() {
    Circuit.LampBitmap = std::make_unique<QImage>(pictures.Img_l.copy());
    // In the blend's own format, which then needs no converted copy of it.
    Circuit.BlackBitmap = std::make_unique<QImage>(pictures.Img_l.size(), QImage::Format_RGB888);
    Circuit.BlackBitmap->setDevicePixelRatio(pictures.ratio);
    Circuit.BlackBitmap->fill(Qt::black);
}

bool TForm1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ScreenChangeInternal: // moved to another screen
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange: // the same screen set to another scale
#endif
        followScreenResolution();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The window starts with the pictures rasterised at build time. On a screen of another scale
// every picture is drawn anew at the screen's own resolution, off the window's thread, and
// replaces the old one when it is ready; the scene, the plot drawn so far and the answers stay
// as they are.
void TForm1::followScreenResolution() {
    const qreal ratio = devicePixelRatio();
    if (ratio == pictures.ratio || rendering.valid())
        return;
#if QT_CONFIG(thread)
    rendering = std::async(std::launch::async, [this, ratio] {
        const auto handBack = qScopeGuard([this] { // the pictures or the error that stopped them
            QMetaObject::invokeMethod(this, &TForm1::useRenderedPictures, Qt::QueuedConnection);
        });
        return Pictures{loadScenePictures(ratio), loadTitlePictures(ratio)};
    });
#else // a browser's page has one thread: they are drawn on it, once the present event is done
    rendering = std::async(std::launch::deferred, [ratio] {
        return Pictures{loadScenePictures(ratio), loadTitlePictures(ratio)};
    });
    QMetaObject::invokeMethod(this, &TForm1::useRenderedPictures, Qt::QueuedConnection);
#endif
}

// An error met while drawing goes on from here like any other, and the next change of scale
// tries again.
void TForm1::useRenderedPictures() {
    Pictures rendered = rendering.get();
    if (rendered.scene.ratio == devicePixelRatio()) {
        pictures = std::move(rendered.scene);
        showPictures(rendered.title);
        makeGlowBitmaps();
        ui->Img_osn->canvas().setBlank(ui->Img_osn->size(), pictures.ratio);
        paint_st();
        redrawGraph();
    }
    followScreenResolution(); // the window may have moved on to yet another scale meanwhile
}

// Redraws the whole scene from the switch and the knob; later steps cover earlier ones.
void TForm1::paint_st() {
    Canvas& scene = ui->Img_osn->canvas();
    if (scene.rect().isEmpty()) // not given its surface yet
        scene.setBlank(ui->Img_osn->size(), pictures.ratio);
    const Canvas::Composition whole(scene); // the screen takes only what differs from the last

    scene.setBrushColor(Qt::white);
    scene.fillRect(scene.rect());
    scene.draw({220, 190}, pictures.Img_shema);
    scene.draw({22, 312}, pictures.Img_akum);
    scene.draw({260, 370}, pictures.Img_reo);
    scene.draw({30, 180}, Circuit.SwitchState == 1 ? pictures.Img_vk1 : pictures.Img_vk0);
    scene.draw(LampOnScene, pictures.Img_lamp);
    if (Circuit.SwitchState == 0)
        scene.draw({528, 62}, pictures.Img_lp);

    UpdateCircuitState(Circuit, ui->Img_linej->x());
    Img_c = BlendBitmaps(*Circuit.LampBitmap, *Circuit.BlackBitmap,
                         static_cast<quint8>(Circuit.LampDim & 0xFF));
    scene.drawKeyed(LampOnScene + DiodeInLamp, Img_c);
    scene.draw(AmmeterOnScene, pictures.Img_amp);
    ui->Img_str->move(Circuit.NeedleOffset + 252, 82);

    scene.setPen(WireColor, WireWidth);
    for (const QPolygon& wire : Wires)
        scene.polyline(wire);

    ui->Img_linej->setValue(ui->Img_linej->x());
    ui->Img_str->setValue(NeedleDivisions(Circuit.NeedleOffset));
}

SceneSight TForm1::sight() const {
    return {ui->Img_linej->x(), Circuit.NeedleOffset, Circuit.LampDim, Circuit.SwitchState == 1};
}

// What the pupil's move changed in the scene, told once, as a sighted pupil sees it change; and
// the knob and the switch describing the scene as it now stands.
void TForm1::tellChange(const SceneSight& before) {
    describeScene();
    if (const QString change = changeText(before, sight()); !change.isEmpty())
        tell(change);
}

// A screen reader speaks it wherever the pupil is; the window shows nothing of it.
void TForm1::tell(const QString& news) {
    ui->Lbl_notice->setText(news);
    announce(*ui->Lbl_notice);
}

// A screen reader reads it out on arriving at either and when asked where the pupil is.
void TForm1::describeScene() {
    const QString scene = sightText(sight());
    for (PictureBox* control : {ui->Img_linej, ui->Img_vkl})
        if (control->accessibleDescription() != scene)
            control->setAccessibleDescription(scene);
}

void TForm1::describePlot() {
    const QString text = plotSummary.text();
    if (ui->Img_osn_graf->accessibleDescription() != text)
        ui->Img_osn_graf->setAccessibleDescription(text);
}

void TForm1::ClearGraph() {
    Canvas& graph = ui->Img_osn_graf->canvas();
    graph.setBrushColor(Qt::white);
    graph.fillRect(graph.rect());
    graph.draw({0, 0}, pictures.Img_graf);
    PlotLines.clear();
    plotSummary = {};
    describePlot();
}

// While the switch is closed and the box ticked, every step of the knob extends the plot.
void TForm1::ExtendGraph() {
    if (Circuit.SwitchState != 1 || !ui->CBox1->isChecked())
        return;
    Canvas& graph = ui->Img_osn_graf->canvas();
    const QLine line(graph.penPosition(), UpdateGraphPoint(Circuit, ui->Img_linej->x()));
    graph.lineTo(line.p2());
    if (PlotLines.add(line)) {
        plotSummary.add(line);
        describePlot();
    }
}

// The background at the surface's new resolution and the plot over it, line for line; the pen
// stays where it was.
void TForm1::redrawGraph() {
    Canvas& graph = ui->Img_osn_graf->canvas();
    const LineSet plot = PlotLines;
    const PlotSummary summary = plotSummary;
    const QPoint pen = graph.penPosition();
    graph.setBlank(ui->Img_osn_graf->size(), pictures.ratio);
    ClearGraph();
    for (const QLine& line : plot.lines()) {
        graph.moveTo(line.p1());
        graph.lineTo(line.p2());
    }
    PlotLines = plot;
    plotSummary = summary;
    describePlot();
    graph.moveTo(pen);
}

// Pages 1, 2 and 3: the title page, the procedure and the experiment.
void TForm1::showPage(int page) {
    const std::array<QFrame*, 3> pages = {ui->P1, ui->P2, ui->P3};
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setVisible(int(i) + 1 == page);
    if (!std::exchange(pageSeen[page - 1], true))
        prepareForFirstSight(*pages[page - 1]);
}

// Laying a text out loads its face, so a page's texts are laid out when the page is first shown,
// and a page not yet looked at holds nothing up: its labels are fitted to their texts, and its
// fields take the face the form gives them for when they are seen.
void TForm1::prepareForFirstSight(QWidget& page) {
    for (QLabel* label : page.findChildren<QLabel*>())
        fitToText(*label);
    for (QWidget* widget : page.findChildren<QWidget*>())
        if (const QVariant face = widget->property("fontWhenShown"); face.isValid())
            widget->setFont(face.value<QFont>());
}

void TForm1::Button4Click() {
    showPage(1);
}

void TForm1::Button1Click() {
    showPage(2);
}

void TForm1::Button2Click() {
    showPage(3);
}

void TForm1::Button3Click() {
    startCalculator(this);
}

void TForm1::Button5Click() {
    close();
}

void TForm1::Img_linejMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) {
    if (!Circuit.Dragging)
        sightAtPress = sight();
    Circuit.Dragging = true;
    Circuit.DragStartX = at.x();
}

// The grab point stays under the pointer horizontally.
void TForm1::Img_linejMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint at) {
    if (!Circuit.Dragging)
        return;
    moveKnobTo(ui->Img_linej->x() + at.x() - Circuit.DragStartX);
}

// The drag's whole change is told at its end.
void TForm1::Img_linejMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    if (Circuit.Dragging)
        tellChange(sightAtPress);
    Circuit.Dragging = false;
}

// A key, or assistive technology, moves the knob as a drag movement to that place does.
void TForm1::Img_linejPlaceAsked(int left) {
    const SceneSight before = sight();
    moveKnobTo(left);
    tellChange(before);
}

// The scene follows the knob; the knob never leaves its travel.
void TForm1::moveKnobTo(int left) {
    ui->Img_linej->move(std::clamp(left, SliderMin, SliderMax), ui->Img_linej->y());
    paint_st();
    ExtendGraph();
}

void TForm1::Img_vklClick() {
    const SceneSight before = sight();
    Circuit.SwitchState = Circuit.SwitchState == 1 ? 0 : 1;
    ui->Img_vkl->setChecked(Circuit.SwitchState == 1);
    paint_st();
    tellChange(before);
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

// Compares the pupil's readings with the ammeter at the knob's position, whether or not the
// switch is closed. Each answer must match its text exactly; the first mismatch decides.
void TForm1::Button6Click() {
    Circuit.CurrentMA = CircuitCurrent(ui->Img_linej->x());
    const bool right = ui->Ed_cen->text() == u"2,5"_s &&
                       ui->Ed_pok->text() == QString::number(Circuit.CurrentMA) &&
                       ui->Ed_pred->text() == u"100"_s;
    showVerdict(Verdicts[right ? 0 : 1]);
}

// One of Verdicts, in its colour.
void TForm1::showVerdict(const QString& verdict) {
    QPalette palette = ui->Lbl_prav->palette();
    palette.setColor(QPalette::WindowText,
                     verdict == Verdicts[0] ? RightVerdictColor : WrongVerdictColor);
    ui->Lbl_prav->setPalette(palette);
    ui->Lbl_prav->setText(verdict);
    fitToText(*ui->Lbl_prav);
    tell(verdict);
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

LabState TForm1::labState() const {
    LabState state;
    state.page = !ui->P3->isHidden() ? 3 : !ui->P2->isHidden() ? 2 : 1;
    state.switchClosed = Circuit.SwitchState == 1;
    state.knobLeft = ui->Img_linej->x();
    state.plotTicked = ui->CBox1->isChecked();
    state.plotStarted = Circuit.GraphStarted == 1;
    state.pen = ui->Img_osn_graf->canvas().penPosition();
    state.plot = PlotLines.lines();
    const std::array<const QLineEdit*, 3> fields = {ui->Ed_cen, ui->Ed_pok, ui->Ed_pred};
    for (std::size_t i = 0; i < fields.size(); ++i)
        state.answers[i] = fields[i]->text();
    state.verdict = ui->Lbl_prav->text();
    if (const QWidget* focused = focusWidget();
        focused && focused == keyboardControl(focused->objectName())) {
        state.focus = focused->objectName();
        const auto field = std::find(fields.begin(), fields.end(), focused);
        if (field != fields.end())
            state.caret = std::min((*field)->cursorPosition(),
                                   int(state.answers[field - fields.begin()].size()));
    }
    return state;
}

// As the pupil's own moves would have left the window: the scene from the switch and the knob,
// the plot from its lines, the verdict as a check shows it.
bool TForm1::restore(const LabState& state) {
    QWidget* const focused = keyboardControl(state.focus);
    if (!state.focus.isEmpty() && !focused)
        return false;
    showPage(state.page);
    Circuit.SwitchState = state.switchClosed ? 1 : 0;
    ui->Img_vkl->setChecked(state.switchClosed);
    ui->Img_linej->move(state.knobLeft, ui->Img_linej->y());
    paint_st();
    describeScene();

    ui->CBox1->setChecked(state.plotTicked);
    Circuit.GraphStarted = state.plotStarted ? 1 : 0;
    PlotLines = LineSet(state.plot);
    plotSummary = PlotSummary(PlotLines.lines());
    ui->Img_osn_graf->canvas().moveTo(state.pen);
    redrawGraph();

    const std::array<QLineEdit*, 3> fields = {ui->Ed_cen, ui->Ed_pok, ui->Ed_pred};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(state.answers[i]);
    if (state.verdict.isEmpty())
        ui->Lbl_prav->clear();
    else
        showVerdict(state.verdict);

    if (focused) {
        focused->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(focused))
            field->setCursorPosition(state.caret);
    }
    return true;
}

// The window's control of that name, where it takes the keyboard.
QWidget* TForm1::keyboardControl(const QString& name) const {
    auto* control = name.isEmpty() ? nullptr : findChild<QWidget*>(name);
    return control && control->focusPolicy() != Qt::NoFocus ? control : nullptr;
}
